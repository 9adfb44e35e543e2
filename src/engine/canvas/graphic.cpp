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

}  // namespace Mitosa
