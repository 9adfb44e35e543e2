/*
 * Enters the binding target interface as a reference type and two components into the current
 * scene types, then hands over to the list and widget layers, which register their own types.
 */
#include "binding/binding_types.h"

#include "binding/action_bool_binding.h"
#include "binding/binding_target.h"
#include "binding/lists/list_types.h"
#include "binding/widgets/widget_binding_types.h"
#include "engine/scene/scene_types.h"

namespace Mitosa::Binding {

void RegisterBindingTypes() {
    SceneTypes& types = SceneTypes::Current();
    types.RegisterReference<Base::IBindingTarget>();
    types.RegisterComponent<Base::BaseBindingBehaviourTarget>();
    types.RegisterComponent<Core::Bindings::Components::ActionBoolBinding>();
    Lists::RegisterListTypes();
    RegisterWidgetBindingTypes();
}

}  // namespace Mitosa::Binding
