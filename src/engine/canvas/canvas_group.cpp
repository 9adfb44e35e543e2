/*
 * Decides whether a widget may respond by climbing from its object to the top, where the first
 * live group to refuse or to ignore its parents settles the answer.
 */
#include "engine/canvas/canvas_group.h"

#include "engine/scene/scene_object.h"

namespace Mitosa {

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        for (std::size_t i = 0; i < at->ComponentCount(); ++i) {
            const auto* group = dynamic_cast<const CanvasGroup*>(&at->ComponentAt(i));
            if (!group || !group->IsActiveAndEnabled()) continue;
            if (!group->Interactable) return false;
            // Tested after `Interactable`, so an ignoring group can still refuse.
            if (group->IgnoreParentGroups) return true;
        }
    }
    return true;
}

}  // namespace Mitosa
