/*
 * Answers lookups by name for binding targets through the shared BindingTargetFlatmap. Property
 * and method lookups pass the target object itself, while the editor queries need only its
 * run-time type.
 */
#include "binding/binding_target.h"

#include "binding/binding_target_flatmap.h"
#include "foundation/util/action_extensions.h"

namespace Mitosa::Binding::Base {

DisposableHandle BindingTargetCommon::SubscribeOnForceUpdateProperties(std::function<void()> handler) {
    return _onForceUpdateProperties.Subscribe(std::move(handler));
}

BoundMethod BindingTargetCommon::GetMethod(std::string_view name) {
    return BindingTargetFlatmap::Current().GetMethod(this, name);
}

IProperty* BindingTargetCommon::GetProperty(std::string_view name) {
    return BindingTargetFlatmap::Current().GetProperty(this, name);
}

// Tells whether the type has such a field; GetProperty can still return null for it if this
// object's field holds no property.
bool BindingTargetCommon::Editor_HasProperty(std::string_view name) {
    return BindingTargetFlatmap::Current().GetPropertyFieldInfo(TargetType(), name) != nullptr;
}

const std::map<std::string, const FieldInfo*, std::less<>>& BindingTargetCommon::Editor_GetPropertiesFlatmap() {
    return BindingTargetFlatmap::Current().GetCachedFlatmap(TargetType()).Fields;
}

// The new object is stored before the callback runs, so the callback can read it through
// LinkedSceneObject. Setting the same object again also runs it.
void BaseBindingTarget::SetLinkedSceneObject(Handle<SceneObject> object) {
    _linkedSceneObject = std::move(object);
    Tools::ActionExtensions::TryCatchCall(OnLinkedSceneObjectChanged);
}

}  // namespace Mitosa::Binding::Base
