// The friend markers: at the border of the screen, an arrow towards each friend on the player's team who is in
// the room but outside the view.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "binding/list_element_data.h"
#include "binding/list_property.h"
#include "binding/properties.h"
#include "engine/scene/handle.h"
#include "model/account/friends_model.h"
#include "model/room/camera_models.h"
#include "model/room/room_model.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa {
class RectTransform;
}

namespace Mitosa::UI {

class UIBattleMarkersModel final : public UIBaseCanvasModel {
public:
    class MarkerData final : public Binding::BaseListElementData {
    public:
        static constexpr Vector2 kOffScreen{-1000.0f, -1000.0f};

        std::int32_t ID = 0;
        Binding::BoolProperty IsVisible{false};
        /// In the marker canvas's local space, whose origin is its centre.
        Binding::Vector2Property Position{kOffScreen};
        Binding::QuaternionProperty Rotation;

        REFLECT_TARGET(MarkerData, (Binding::BaseListElementData), (IsVisible, Position, Rotation), (), ())
    };

    /// The rectangle the markers live in; its four sides are where they sit.
    Binding::TransformProperty Canvas;
    Binding::ListProperty<MarkerData> Markers;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIBattleMarkersModel, (UIBaseCanvasModel), (Canvas, Markers), (), ())
};

/// A friend gains a marker while they are in the room on the player's team, and loses it when they leave or stop
/// being a friend. Each frame a marker shows only for a friend whose biggest cell is on the board but not in view,
/// at the point where the line from the centre towards the friend leaves the canvas, clear of the controls and the
/// leaderboard in the corners, turned to point along the line from the centre.
class UIBattleMarkersController final : public UIBaseController<UIBattleMarkersModel> {
public:
    using MarkerData = UIBattleMarkersModel::MarkerData;
    using Segment = std::pair<Vector2, Vector2>;

    static constexpr int TOP = 0;
    static constexpr int RIGHT = 1;
    static constexpr int BOTTOM = 2;
    static constexpr int LEFT = 3;

    void CheckAndAddMarker(std::int32_t checkId);
    void PlayerRemoved(std::int32_t removedId);
    void OnUpdate() override;

    /// The sides of a `size` rectangle centred on the origin, in the order of the constants above.
    static std::array<Segment, 4> Borders(Vector2 size);
    /// Where the line from the origin through `point` meets the line through the border, on either side of the
    /// origin; the zero vector when the two are parallel.
    static Vector2 LineIntersectionPoint(Vector2 playerPoint, Vector2 borderStart, Vector2 borderEnd);
    /// The nearer of the crossings with the facing vertical and horizontal sides; the zero vector for none.
    static Vector2 FindBorderIntersect(const std::array<Segment, 4>& borders, Vector2 point);

    /// How much of the corners of the markers' area the other screens take, in canvas units: each bottom corner
    /// the stick or the buttons, in either layout of the controls, and the top right the leaderboard.
    static constexpr Vector2 kControlsCorner{320.0f, 180.0f};
    static constexpr Vector2 kLeaderboardCorner{280.0f, 290.0f};
    /// A point of the border of a `size` rectangle centred on the origin, moved out of those corners: along the
    /// side past the corner, or along the top or bottom beside it, where the side has no room between its corners.
    /// An area too small for the controls' corners leaves it be.
    static Vector2 KeepClearOfTheCorners(Vector2 position, Vector2 size);

protected:
    void OnModelSet() override {}
    void OnAfterActivate() override;
    void OnAfterDeactivate() override;

private:
    /// A screen point in the canvas's local space, or nothing without a canvas.
    std::optional<Vector2> ConvertScreenToRect(Vector2 screenPoint) const;
    void UpdateMarker(MarkerData& marker);

    Injected<Model::FriendsModel> _friends;
    Injected<Model::CameraModel> _cameras;
    Injected<Model::RoomModel> _room;
    Handle<RectTransform> _canvasRoot;
    std::array<Segment, 4> _borders{};

    REFLECT_INJECTABLE(UIBattleMarkersController, (UIBaseController<UIBattleMarkersModel>), (), (),
                       (_friends, _cameras, _room))
};

}  // namespace Mitosa::UI
