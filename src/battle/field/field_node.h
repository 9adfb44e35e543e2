// The edges of the board: four solid borders, and a line that shows where they are.
#pragma once

#include "core/nodes/node.h"
#include "engine/base/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "model/room/room_model.h"

namespace Mitosa::Battle {

/// Keeps a box collider on each side of the square board, its inner face just inside the edge, and follows the
/// room's size. Holds the background node as its child.
class FieldNode final : public Core::Node {
public:
    /// How far, in world units, the inner face of each border lies inside the board's edge.
    static constexpr int DEFORMATION_OFFSET = 2;
    static constexpr float kBorderThickness = 10.0f;
    static constexpr float kBorderLength = 1400.0f;

    /// `fieldRoot` is the battle's field, under which the borders are made; none puts them at the root of the scene.
    explicit FieldNode(Handle<SceneObject> fieldRoot = {});

    /// Places the borders for a board of side `newSize` centred on the origin.
    void SetBoardSize(int newSize);

    SceneObject* LeftBorder() const { return _leftBorder.Get(); }
    SceneObject* RightBorder() const { return _rightBorder.Get(); }
    SceneObject* TopBorder() const { return _topBorder.Get(); }
    SceneObject* BottomBorder() const { return _bottomBorder.Get(); }
    /// The line drawn along the edge.
    SpriteRenderer* BorderLine() const { return _borderLine.Get(); }

protected:
    void OnConstruct() override;
    Task<> OnActivate() override;
    void OnDispose() override;

private:
    Handle<SceneObject> CreateBorder(Vector2 colliderSize, Vector2 colliderOffset);
    void CreateBorderLine();

    Injected<Model::RoomModel> _room;
    Handle<SceneObject> _fieldRoot;
    Handle<SceneObject> _leftBorder;
    Handle<SceneObject> _rightBorder;
    Handle<SceneObject> _topBorder;
    Handle<SceneObject> _bottomBorder;
    Handle<SpriteRenderer> _borderLine;

    REFLECT_INJECTABLE(FieldNode, (Core::Node), (), (), (_room))
};

}  // namespace Mitosa::Battle
