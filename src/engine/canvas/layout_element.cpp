/*
 * Hands a change of the hand-written sizes to the rebuilder as a mark; without a rectangle on the
 * object nothing happens.
 */
#include "engine/canvas/layout_element.h"

#include "engine/canvas/layout_rebuilder.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

void LayoutElement::SetDirty() {
    if (RectTransform* rect = RectTransform::Of(Owner())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

}  // namespace Mitosa
