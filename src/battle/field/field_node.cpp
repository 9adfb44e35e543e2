/*
 * Builds the board's four border colliders and the visible line once, then moves and resizes them
 * whenever the room's size changes. Construction fixes each collider's offset so that later
 * placement needs just the position of the inner face. The size subscription lasts while the node
 * is active; the scene objects stay until disposal and are reached through handles that are
 * checked before use.
 */
#include "battle/field/field_node.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "battle/field/field_view_node.h"
#include "engine/base/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/settings_assets.h"
#include "engine/scene/world.h"
#include "model/config/game_config.h"

namespace Mitosa::Battle {
namespace {

/// The border picture is drawn this many times its own size, so that its line reads at the zoom of play.
constexpr float kLineScale = 8.0f;
/// Where the picture's line runs, from its edge, in the picture's own units (6 of its 64 pixels).
constexpr float kLineInset = 6.0f / 64.0f;
/// Between the background (z 2) and the board (z 0 and nearer).
constexpr float kLineDepth = 1.0f;

}  // namespace

FieldNode::FieldNode(Handle<SceneObject> fieldRoot) : _fieldRoot(std::move(fieldRoot)) {}

void FieldNode::OnConstruct() {
    AddNode(std::make_unique<FieldViewNode>(_fieldRoot));
    // Half the thickness pushes each box outward, so the object's own position marks the inner
    // face. The left box, 10 thick and offset by -5, spans -10 to 0 from its object.
    const float half = kBorderThickness / 2.0f;
    _leftBorder = CreateBorder({kBorderThickness, kBorderLength}, {-half, 0.0f});
    _rightBorder = CreateBorder({kBorderThickness, kBorderLength}, {half, 0.0f});
    _topBorder = CreateBorder({kBorderLength, kBorderThickness}, {0.0f, half});
    _bottomBorder = CreateBorder({kBorderLength, kBorderThickness}, {0.0f, -half});
    CreateBorderLine();
}

// Layer and material are both optional. A configured one that can't be resolved is logged, and the
// border is still made, so the board stays closed.
Handle<SceneObject> FieldNode::CreateBorder(Vector2 colliderSize, Vector2 colliderOffset) {
    const Model::GameConfigSingleton& config = Model::GameConfigSingleton::Instance();
    auto object = std::make_unique<SceneObject>("Border");
    if (const int layer = config.FieldBorderLayer(); layer >= 0) {
        object->SetLayer(layer);
    } else if (!config.FieldBorderLayerName.empty()) {
        Log::Error("The border layer {} has no number; the borders stay on the default layer",
                   config.FieldBorderLayerName);
    }
    BoxCollider& collider = object->AddComponent<BoxCollider>();
    collider.IsTrigger = false;
    collider.Size = colliderSize;
    collider.Offset = colliderOffset;
    if (!config.FieldBorderMaterial.empty()) {
        if (auto* material = SettingsAssets::Current().Load<PhysicsMaterial>(config.FieldBorderMaterial)) {
            collider.Material = material;
        } else {
            Log::Error("The border material {} is missing", config.FieldBorderMaterial);
        }
    }
    return &World::Current().Add(std::move(object), _fieldRoot.Get());
}

void FieldNode::CreateBorderLine() {
    auto object = std::make_unique<SceneObject>("BorderLine");
    object->SetLocalPosition({0.0f, 0.0f, kLineDepth});
    object->SetLocalScale({kLineScale, kLineScale, 1.0f});
    SpriteRenderer& line = object->AddComponent<SpriteRenderer>();
    // Sliced drawing lets the line be resized through `Size` without stretching its corners;
    // `SetBoardSize` sets that size.
    line.DrawMode = SpriteDrawMode::Sliced;
    line.SetSprite("Battle/Border");
    _borderLine = &line;
    World::Current().Add(std::move(object), _fieldRoot.Get());
}

Task<> FieldNode::OnActivate() {
    _room->Size.Subscribe([this](std::int32_t size) { SetBoardSize(size); }).AddTo(DeactivateDisposables);
    co_return;
}

void FieldNode::OnDispose() {
    for (Handle<SceneObject>* border : {&_leftBorder, &_rightBorder, &_topBorder, &_bottomBorder}) {
        if (SceneObject* object = border->Get()) World::Current().Destroy(*object);
    }
    if (SpriteRenderer* line = _borderLine.Get()) World::Current().Destroy(line->Owner());
}

void FieldNode::SetBoardSize(int newSize) {
    // Integer halving drops the odd unit of an odd side. For a side of 1000, `inner` is 498 and
    // `outer` is -498: they are the positive and the negative coordinate of the faces, not two
    // distances from the centre.
    const int h = newSize / 2;
    const auto inner = static_cast<float>(h - DEFORMATION_OFFSET);
    const auto outer = static_cast<float>(-h + DEFORMATION_OFFSET);
    if (SceneObject* left = _leftBorder.Get()) left->SetLocalPosition({outer, 0.0f, 0.0f});
    if (SceneObject* right = _rightBorder.Get()) right->SetLocalPosition({inner, 0.0f, 0.0f});
    if (SceneObject* top = _topBorder.Get()) top->SetLocalPosition({0.0f, inner, 0.0f});
    if (SceneObject* bottom = _bottomBorder.Get()) bottom->SetLocalPosition({0.0f, outer, 0.0f});

    // A board longer than the borders would leave its corners open.
    const float side = std::max(static_cast<float>(newSize), 0.0f);
    // A side of 1000 needs 1020 and keeps the length of 1400; a side of 2000 gets 2020. The extra
    // two thicknesses make neighbouring boxes overlap at the corners.
    const float length = std::max(kBorderLength, side + 2.0f * kBorderThickness);
    for (SceneObject* border : {_leftBorder.Get(), _rightBorder.Get()}) {
        if (auto* collider = border ? border->GetComponent<BoxCollider>() : nullptr) collider->Size.y = length;
    }
    for (SceneObject* border : {_topBorder.Get(), _bottomBorder.Get()}) {
        if (auto* collider = border ? border->GetComponent<BoxCollider>() : nullptr) collider->Size.x = length;
    }
    if (SpriteRenderer* line = _borderLine.Get()) {
        // The picture's line runs on the borders' inner faces, where a cell pressed against the edge flattens.
        const float between = std::max(2.0f * inner, 0.0f);
        // The size is in units before the object's scale of 8. With `inner` at 498 it is 996 / 8 +
        // 0.1875 = 124.6875, drawn 997.5 wide: 0.75 beyond each face, which is the scaled inset,
        // so the line itself lands on the face. The clamp above keeps a tiny board from giving a
        // negative span.
        line->Size = Vector2(between / kLineScale + 2.0f * kLineInset);
    }
}

}  // namespace Mitosa::Battle
