/*
 * Converts between pivot-based rectangles and plain positions: one function solves for the
 * anchored position that gives a wanted local one, the other measures world edges.
 */
#include "binding/lists/rect_placement.h"

#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Lists {

void PlaceAt(RectTransform& rect, Vector2 local) {
    const RectTransform* parent = rect.ParentRect();
    const Rect parentRect = parent ? parent->GetRect() : Rect{};
    const Vector2 anchorMin = rect.AnchorMin();
    const Vector2 anchorMax = rect.AnchorMax();
    // Where the anchors put the pivot when the anchored position is zero.
    const Vector2 reference =
        parentRect.Min() + parentRect.Size() * (anchorMin + (anchorMax - anchorMin) * rect.Pivot());
    // In a parent starting at -50, anchors at 0 put the reference at -50, so local 10 needs an
    // anchored position of 60.
    rect.SetAnchoredPosition(local - reference);
}

Extent WorldExtent(const RectTransform& rect, int axis) {
    const SceneObject& object = rect.Owner();
    const float position = object.WorldPosition()[axis];
    const float pivot = rect.Pivot()[axis];
    const float size = rect.Size()[axis] * object.WorldScale()[axis];
    // At position 10 with pivot 0.25 and scaled size 100, the extent is -15 to 85.
    return {position - pivot * size, position + (1.0f - pivot) * size};
}

}  // namespace Mitosa::Lists
