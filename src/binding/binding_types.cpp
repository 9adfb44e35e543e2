#include "binding/binding_types.h"

#include "binding/base_binding.h"
#include "binding/binding_target.h"
#include "binding/bool_binding.h"
#include "engine/scene/scene_types.h"

namespace Mitosa::Binding {

void RegisterBindingTypes() {
    SceneTypes& types = SceneTypes::Current();
    types.RegisterReference<Base::IBindingTarget>();
    types.RegisterComponent<Base::BaseBindingBehaviourTarget>();
}

}  // namespace Mitosa::Binding
