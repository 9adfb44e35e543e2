// Moves a content rectangle inside a viewport along one axis: drag, inertia, elastic or clamped ends, wheel and
// an optional scrollbar.
#pragma once

#include <cstdint>

#include "engine/base/disposable.h"
#include "engine/base/enum.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/canvas/pointer_event.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/slider.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace Mitosa::Core::Bindings::Scroll {

enum class MovementTypeEnum : std::uint8_t { Unrestricted, Elastic, Clamped };
REFLECT_ENUM(MovementTypeEnum, Unrestricted, Elastic, Clamped)

/// `AutoHide` and `AutoHideAndExpandViewport` both show the scrollbar only while there is something to scroll.
enum class ScrollbarVisibilityEnum : std::uint8_t { Permanent, AutoHide, AutoHideAndExpandViewport };
REFLECT_ENUM(ScrollbarVisibilityEnum, Permanent, AutoHide, AutoHideAndExpandViewport)

/// Added to a scrollbar by the controller, to learn when the user holds it.
class ScrollbarStateTracker : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    Event<bool> OnDragStateChanged;

    ScrollbarStateTracker() = default;
    ScrollbarStateTracker(const ScrollbarStateTracker& other)
        : Component(other), IBeginDragHandler(other), IEndDragHandler(other) {}

    void OnBeginDrag(PointerEventData&) override { OnDragStateChanged.Raise(true); }
    void OnEndDrag(PointerEventData&) override { OnDragStateChanged.Raise(false); }

    REFLECT_CLASS(ScrollbarStateTracker, (Component), (), (), ())
};

/// A box in the viewport's own space.
struct ScrollBounds {
    Vector2 Center{0.0f};
    Vector2 Size{0.0f};

    Vector2 Min() const { return Center - Size * 0.5f; }
    Vector2 Max() const { return Center + Size * 0.5f; }
    bool operator==(const ScrollBounds&) const = default;
};

/// A plain object inside its owner, which forwards the canvas's pointer events and calls `UpdateScrollbar` once a
/// frame. The content follows a drag one to one, also past the ends; after the release it coasts (slowing to
/// `DecelerationRate` of its speed per second) and springs back over `Elasticity` seconds, or is held at the ends
/// when `Clamped`. The wheel moves it by `ScrollSensitivity` units a step. All of it runs on unscaled time. A
/// content no longer than its viewport counts as filling it, so it cannot scroll.
class ScrollController {
public:
    Handle<RectTransform> Content;
    Handle<RectTransform> Viewport;
    MovementTypeEnum MovementType = MovementTypeEnum::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    float ScrollSensitivity = 1.0f;
    Handle<Scrollbar> Bar;
    ScrollbarVisibilityEnum ScrollbarVisibility = ScrollbarVisibilityEnum::Permanent;

    ScrollController() = default;
    ScrollController(const ScrollController&) = delete;
    ScrollController& operator=(const ScrollController&) = delete;
    ~ScrollController();

    void Initialize(bool isVertical) { _isVertical = isVertical; }
    bool IsVertical() const { return _isVertical; }
    /// Wires the scrollbar both ways; `Disable` undoes it and stops all movement.
    void Enable();
    void Disable();

    void OnBeginDrag(const PointerEventData& data);
    void OnDrag(const PointerEventData& data);
    void OnEndDrag(const PointerEventData&) { _isDragging = false; }
    void OnScroll(const PointerEventData& data);

    bool IsDragging() const { return _isDragging; }
    bool IsScrollbarDragged() const { return _isScrollbarDragged; }
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = Vector2(0.0f); }

    /// The per-frame step, `deltaTime` seconds of unscaled time after the last.
    void UpdateScrollbar(float deltaTime);

    /// 0 to 1 along the axis: 1 at the top (or the right end of a row), 0 at the bottom (or the left end).
    float VerticalNormalizedPosition();
    float HorizontalNormalizedPosition();
    /// The user moved the scrollbar to `value`.
    void SetNormalizedPosition(float value);
    /// Moves the content on the axis only; nothing when that does not move it.
    void SetContentAnchoredPosition(Vector2 position);
    void UpdateBounds();

    const ScrollBounds& ContentBounds() const { return _contentBounds; }
    const ScrollBounds& ViewBounds() const { return _viewBounds; }

    /// Where the content would have to move, shifted by `delta`, to come back within the view; only on the axis
    /// that `horizontal` or `vertical` names.
    static Vector2 InternalCalculateOffset(const ScrollBounds& view, const ScrollBounds& content, bool horizontal,
                                           bool vertical, MovementTypeEnum movementType, Vector2 delta);

private:
    int Axis() const { return _isVertical ? 1 : 0; }
    RectTransform* ViewRect() const;
    bool LocalPoint(const PointerEventData& data, float& point) const;
    float NormalizedPosition(int axis);
    void UpdateScrollbars(Vector2 offset);
    void UpdateScrollbarVisibility();

    ScrollBounds _contentBounds;
    ScrollBounds _viewBounds;
    Vector2 _velocity{0.0f};
    bool _isScrollbarDragged = false;
    bool _isDragging = false;
    float _initialLocalDragPoint = 0;
    float _lastLocalDragPoint = 0;
    bool _isScrolling = false;
    Vector2 _prevPosition{0.0f};
    ScrollBounds _prevContentBounds;
    ScrollBounds _prevViewBounds;
    bool _isVertical = true;
    DisposableHandle _barChanged;
    DisposableHandle _barDragged;
};

}  // namespace Mitosa::Core::Bindings::Scroll
