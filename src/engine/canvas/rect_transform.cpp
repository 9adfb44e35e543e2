/*
 * Works out a rectangle and a local position from anchors, pivot, anchored position and size
 * delta. The setters store their values and end in Refresh, which reads the parent's finished
 * rectangle, writes the owner's local x and y, and goes on to the children only when the rectangle
 * itself changed. Placement therefore runs from parent to child. The world-space helpers apply the
 * owner's matrix to that stored rectangle, so they reflect the last Refresh.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/canvas/layout_rebuilder.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

RectTransform* RectTransform::Of(const SceneObject& object) {
    return object.GetComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Owner().Parent();
    return parent ? Of(*parent) : nullptr;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    _anchorMin = anchor;
    Refresh();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    _anchorMax = anchor;
    Refresh();
}

// Both anchors are stored before the single Refresh, so children never get placed against a
// rectangle with only one of them moved.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    _anchoredPosition = position;
    Refresh();
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    _sizeDelta = sizeDelta;
    Refresh();
}

// Moves the lower left corner and keeps the upper right one. With pivot 0.5, position 0 and size
// 100 the offsets are -50 and 50; setting -30 gives change 20, size 80 and position 10, so the
// offsets become -30 and 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    _sizeDelta -= change;
    _anchoredPosition += change * (Vector2(1.0f) - _pivot);
    Refresh();
}

// The mirror of SetOffsetMin: weighting the shift by the pivot itself keeps the lower left corner
// where it was.
void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    _sizeDelta += change;
    _anchoredPosition += change * _pivot;
    Refresh();
}

void RectTransform::Stretch() {
    _anchorMin = Vector2(0.0f);
    _anchorMax = Vector2(1.0f);
    _sizeDelta = Vector2(0.0f);
    _anchoredPosition = Vector2(0.0f);
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const RectTransform* parent = ParentRect();
    const float parentSize = parent ? parent->Size()[axis] : 0.0f;
    _sizeDelta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
    Refresh();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = edge == RectEdge::Top || edge == RectEdge::Bottom ? 1 : 0;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    _anchorMin[axis] = anchor;
    _anchorMax[axis] = anchor;
    _sizeDelta[axis] = size;
    // The position locates the pivot, not the near edge. With size 40, inset 10 and pivot 0.5 it
    // is 30 from the bottom edge and -30 from the top one.
    _anchoredPosition[axis] = fromEnd ? -inset - size * (1.0f - _pivot[axis]) : inset + size * _pivot[axis];
    Refresh();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const glm::mat4 toWorld = Owner().LocalToWorld();
    const Vector2 min = _rect.Min();
    const Vector2 max = _rect.Max();
    const auto place = [&](float x, float y) { return Vector3(toWorld * glm::vec4(x, y, 0.0f, 1.0f)); };
    return {place(min.x, min.y), place(min.x, max.y), place(max.x, max.y), place(max.x, min.y)};
}

Rect RectTransform::WorldBounds() const {
    const auto corners = WorldCorners();
    Vector2 min(corners[0]), max(corners[0]);
    for (const Vector3& corner : corners) {
        min = glm::min(min, Vector2(corner));
        max = glm::max(max, Vector2(corner));
    }
    return Rect::FromMinMax(min, max);
}

Vector2 RectTransform::WorldToLocal(Vector3 world) const {
    return Vector2(glm::inverse(Owner().LocalToWorld()) * glm::vec4(world, 1.0f));
}

void RectTransform::Refresh() {
    const RectTransform* parent = ParentRect();
    const Rect parentRect = parent ? parent->GetRect() : Rect{};
    const Vector2 parentSize = parentRect.Size();
    const Vector2 size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
    // The parent's rectangle is measured from its own pivot, the origin of its space, so this
    // point is already a local position. For a parent from -100 to 100, anchors 0 and 1 and pivot
    // 0.25, it is -100 + 200 * 0.25 = -50.
    const Vector2 reference = parentRect.Min() + parentSize * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
    const Vector2 position = reference + _anchoredPosition;
    SceneObject& owner = Owner();
    const Vector3 old = owner.LocalPosition();
    owner.SetLocalPosition({position.x, position.y, old.z});

    const Rect rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    // A move alone ends here: the children's positions are relative to this object and stay right.
    // Past this line the new rectangle must be stored before the children refresh, because they
    // read it.
    if (rect == _rect) return;
    const bool resized = rect.Size() != _rect.Size();
    _rect = rect;
    RefreshChildren();
    if (resized) owner.NotifyRectSizeChanged();
}

void RectTransform::RefreshChildren() {
    const SceneObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        if (RectTransform* child = Of(*owner.Child(i))) child->Refresh();
    }
}

void RectTransform::Awake() {
    // Refresh writes the position before it compares rectangles, so an object that keeps the
    // default 100 by 100 rectangle is placed too.
    Refresh();
}

void RectTransform::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnChildrenChanged() {
    RefreshChildren();
}

bool ScreenPointToLocal(const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Vector2& local) {
    const glm::mat4 toWorld = rect.Owner().LocalToWorld();
    const Vector2 world = camera ? camera->ScreenToWorld(screenPoint) : screenPoint;
    // The view looks along z, so the point stands for a ray parallel to z; it meets the rectangle's plane once
    // unless that plane is seen edge on.
    const Vector3 origin(toWorld[3]);
    // The cross product of the object's x and y axes. A zero scale on either makes it zero, which
    // the test below also turns into false before the division.
    const Vector3 normal = glm::cross(Vector3(toWorld[0]), Vector3(toWorld[1]));
    constexpr float kEdgeOn = 1e-6f;
    if (std::abs(normal.z) < kEdgeOn) return false;
    const Vector3 rayStart(world, 0.0f);
    // Solves the plane equation for z at the ray's x and y. For an unrotated rectangle at z 5 the
    // result is 5.
    const float along = glm::dot(origin - rayStart, normal) / normal.z;
    const Vector3 hit(world, along);
    local = Vector2(glm::inverse(toWorld) * glm::vec4(hit, 1.0f));
    return true;
}

}  // namespace Mitosa
