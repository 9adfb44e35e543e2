/*
 * Looks flags up by name and makes the missing ones.
 */
#include "foundation/util/managed_boolean_groups.h"

#include "foundation/types/utils_root_object.h"

namespace Mitosa::Tools {

ManagedBooleanValue& ManagedBooleanGroups::Get(std::string_view name) {
    if (const auto found = _booleanGroups.find(name); found != _booleanGroups.end()) return *found->second;
    SceneObject& holder = UtilsRootObject::GetPermanent("Bool " + std::string(name));
    // The holder starts under the permanent root and moves here, so it sits below this registry's
    // object.
    holder.SetParent(&Owner(), true);
    auto made = std::make_unique<ManagedBooleanValue>(holder);
    return *_booleanGroups.emplace(std::string(name), std::move(made)).first->second;
}

}  // namespace Mitosa::Tools
