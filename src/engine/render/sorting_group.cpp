/*
 * Writes one sorting order into the renderers of a whole branch.
 */
#include "engine/render/sorting_group.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

namespace {

// Goes through nested groups as well, so where two groups cover a renderer, the one applied last
// decides its order.
void ApplyBelow(SceneObject& object, int order) {
    for (Renderer* renderer : object.GetComponents<Renderer>()) renderer->SortingOrder = order;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ApplyBelow(*object.Child(i), order);
}

}  // namespace

void SortingGroup::SetSortingOrder(int order) {
    _sortingOrder = order;
    Apply();
}

void SortingGroup::Apply() {
    ApplyBelow(Owner(), _sortingOrder);
}

}  // namespace Mitosa
