/*
 * Connects a component to one property of a binding target found by climbing the scene tree. Awake
 * resolves the path, subscribes and shows the first value; after that each change of the property
 * leads to OnValueUpdated. A force update from the target swaps in the target's new property
 * object while the subscription to the target itself stays.
 */
#include "binding/base_binding.h"

#include <vector>

#include "engine/base/format.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Core::Bindings::Components {

void BaseBindingCore::Awake() {
    if (!FindTarget()) return;
    Bind(true);
    if (!dynamic_cast<Binding::Base::ICommand*>(_property)) OnPropertyValueUpdated();
}

BaseBindingCore::~BaseBindingCore() {
    _valueChanged.Dispose();
    _forceUpdate.Dispose();
}

void BaseBindingCore::OnDestroy() {
    // Both always go, even when a failed re-resolve left the component without a property.
    _valueChanged.Dispose();
    _forceUpdate.Dispose();
    _valueChanged = {};
    _forceUpdate = {};
}

// Both members are overwritten even on failure, and a null property makes Bind and
// OnPropertyValueUpdated do nothing.
bool BaseBindingCore::FindTarget() {
    // The component's own lookup asks its own test, so a typed binding climbs past properties of another kind.
    const auto [target, property] = FindWith(Path, [this](IProperty& found) { return IsPropertyValid(&found); });
    _target = target;
    _property = property;
    return _property != nullptr;
}

std::pair<IBindingTarget*, IProperty*> BaseBindingCore::FindWith(std::string_view path,
                                                                 const std::function<bool(IProperty&)>& fits) {
    if (path.empty()) {
        if (!EmptyPathAllowed()) {
            Log::Error("[Binding] BindingTarget \"{}\" by path \"{}\" \nTransform: \"{}\"", Type().Name, path,
                       GetFullPath());
        }
        return {nullptr, nullptr};
    }
    // The nearest fit wins. If a row and its parent both have `Count` but the row's is of a kind
    // `fits` refuses, the parent's is taken.
    for (SceneObject* object = &Owner(); object; object = object->Parent()) {
        for (IBindingTarget* target : object->GetComponents<IBindingTarget>()) {
            IProperty* answer = target->GetProperty(path);
            if (answer && fits(*answer)) return {target, answer};
        }
    }
    Log::Error("[Binding] BindingTarget \"{}\" by path \"{}\" \nTransform: \"{}\"", Type().Name, path, GetFullPath());
    return {nullptr, nullptr};
}

void BaseBindingCore::Bind(bool total) {
    if (!_property) return;
    _valueChanged = _property->SubscribeOnValueChanged([this] { OnPropertyValueUpdated(); });
    if (total && _target) _forceUpdate = _target->SubscribeOnForceUpdateProperties([this] { OnForceUpdate(); });
}

void BaseBindingCore::Unbind(bool total) {
    _valueChanged.Dispose();
    _valueChanged = {};
    if (total) {
        _forceUpdate.Dispose();
        _forceUpdate = {};
    }
}

void BaseBindingCore::OnPropertyValueUpdated() {
    if (_property) OnValueUpdated();
}

// The old property's subscription goes before the pointer is replaced, and the new one is followed
// before its value is shown. Passing false keeps the force-update subscription, whose handler is
// running now.
void BaseBindingCore::OnForceUpdate() {
    if (!_property) return;
    Unbind(false);
    UpdateProperty();
    Bind(false);
    OnPropertyValueUpdated();
}

// Asks only the remembered target, without climbing or testing the kind again, so TypedProperty
// can be null afterwards.
void BaseBindingCore::UpdateProperty() {
    if (_target) _property = _target->GetProperty(Path);
}

std::string BaseBindingCore::GetFullPath() const {
    return Owner().Path();
}

}  // namespace Mitosa::Core::Bindings::Components
