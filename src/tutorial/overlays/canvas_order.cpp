/*
 * Looks up an object's canvas anew on each call and writes its sorting order, keeping no pointer
 * between calls.
 */
#include "tutorial/overlays/canvas_order.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Tutorial {

void SetCanvasSortingOrder(SceneObject* object, int order) {
    if (!object) return;
    if (Canvas* canvas = object->GetComponent<Canvas>()) canvas->SortingOrder = order;
}

}  // namespace Mitosa::Tutorial
