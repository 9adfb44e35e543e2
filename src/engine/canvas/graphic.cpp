/*
 * Answers the two questions a pointer hit asks of a graphic: whether the point lies in its
 * rectangle, and whether a filter beside it refuses the point.
 */
#include "engine/canvas/graphic.h"

#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

RectTransform* Graphic::Rectangle() const {
    return RectTransform::Of(Owner());
}

bool Graphic::Hits(Vector2 localPoint) const {
    const RectTransform* rect = Rectangle();
    return rect && rect->Contains(localPoint);
}

bool Graphic::IsFilteredOut(Vector2 screenPoint, const Camera* camera) const {
    const SceneObject& owner = Owner();
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i) {
        const Component& component = owner.ComponentAt(i);
        const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(&component);
        // One refusal is enough, so all live filters must accept the point; a disabled filter has
        // no say.
        if (filter && component.IsActiveAndEnabled() && !filter->IsRaycastLocationValid(screenPoint, camera))
            return true;
    }
    return false;
}

}  // namespace Mitosa
