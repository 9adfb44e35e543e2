/*
 * Reads and changes a rectangle's size through its offsets, anchors and pivot. The width and
 * height setters pass the other side's current length to SetSize, so the pivot arithmetic lives in
 * one place. Stretch also changes the owning object's depth and scale.
 */
#include "foundation/util/ui_rect_extensions.h"

#include "engine/canvas/layout_rebuilder.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Tools::UIRectExtensions {

float GetWidth(const RectTransform& rect) {
    return rect.Size().x;
}

float GetHeight(const RectTransform& rect) {
    return rect.Size().y;
}

Vector2 GetSize(const RectTransform& rect) {
    return rect.Size();
}

void SetSize(RectTransform& rect, Vector2 newSize) {
    const Vector2 delta = newSize - rect.Size();
    const Vector2 pivot = rect.Pivot();
    // Both offsets are worked out before either is written, so the second does not depend on the
    // first write. Growing from 100 to 140 wide with a pivot of 0.25 moves the left offset by −10
    // and the right by +30.
    const Vector2 offsetMin = rect.OffsetMin() - delta * pivot;
    const Vector2 offsetMax = rect.OffsetMax() + delta * (Vector2(1.0f) - pivot);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
}

void SetWidth(RectTransform& rect, float width) {
    SetSize(rect, {width, rect.Size().y});
}

void SetHeight(RectTransform& rect, float height) {
    SetSize(rect, {rect.Size().x, height});
}

void Stretch(RectTransform& rect) {
    SceneObject& object = rect.Owner();
    object.SetLocalPosition({object.LocalPosition().x, object.LocalPosition().y, 0.0f});
    object.SetLocalScale(Vector3(1.0f));
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
}

void RebuildNearestLayout(RectTransform& rect) {
    LayoutRebuilder::RebuildNearestLayout(rect);
}

}  // namespace Mitosa::Tools::UIRectExtensions
