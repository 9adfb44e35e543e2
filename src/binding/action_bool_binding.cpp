#include "binding/action_bool_binding.h"

#include "engine/scene/scene_object.h"

namespace Mitosa::Core::Bindings::Components {

void ActionBoolBinding::Awake() {
    // Read before the first decision, which the base makes as it wakes.
    const std::string where = GetFullPath();
    _true.Parse(TrueAction, where);
    _false.Parse(FalseAction, where);
    BoolBinding::Awake();
}

void ActionBoolBinding::OnValueUpdated() {
    (BoolValue() ? _true : _false).Invoke(Owner());
}

}  // namespace Mitosa::Core::Bindings::Components
