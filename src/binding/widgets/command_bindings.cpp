/*
 * Passes clicks and submitted text on to commands of the view model, and prepares the call list
 * that a command runs. Invoking looks the property up at that moment and does nothing without one.
 * Field subscriptions and the click target are set up once, in Awake.
 */
#include "binding/widgets/command_bindings.h"

#include "engine/scene/scene_object.h"

namespace Mitosa::Core::Bindings::Components {

void ButtonCommandBinding::Invoke() {
    if (auto* command = TypedProperty()) command->Invoke();
}

void ButtonCommandIntBinding::Invoke() {
    if (auto* command = TypedProperty()) command->Invoke(Value);
}

void CommandBinding::Invoke() {
    if (auto* command = TypedProperty()) command->Invoke();
}

void ActionCommandBinding::Awake() {
    _action.Parse(Action, GetFullPath());
    BaseBinding::Awake();
}

void InputFieldSubmitBinding::Awake() {
    _lastSubmitValue.reset();
    TextInput* field = Owner().GetComponent<SdfInputField>();
    if (!field) field = Owner().GetComponent<TextInput>();
    if (field) {
        _select = field->SelectedEvent.Subscribe([this](const std::string&) { _lastSubmitValue.reset(); });
        _submit = field->Submitted.Subscribe([this](const std::string& text) { Submit(text); });
        if (SubmitOnDeselect)
            _deselect = field->Deselected.Subscribe([this](const std::string& text) { Submit(text); });
    }
    BaseBinding::Awake();
}

void InputFieldSubmitBinding::Submit(const std::string& text) {
    // Pressing enter and then leaving the field can report the same text twice; this lets one
    // through. The text is stored before the command runs, so a submit raised by its handler is
    // caught too.
    if (_lastSubmitValue == text) return;
    _lastSubmitValue = text;
    if (auto* command = TypedProperty()) command->Invoke();
}

void InputFieldSubmitBinding::OnDestroy() {
    _select.Reset();
    _submit.Reset();
    _deselect.Reset();
    BaseBinding::OnDestroy();
}

void ClickBinding::Awake() {
    if (Path.empty()) return;
    for (SceneObject* object = &Owner(); object; object = object->Parent()) {
        IBindingTarget* target = object->GetComponent<IBindingTarget>();
        if (!target) continue;
        // The search starts at this object and climbs through its parents; a target without the
        // method is passed over.
        if (Binding::Base::BoundMethod method = target->GetMethod(Path)) {
            _method = method;
            _targetIsObject = dynamic_cast<Object*>(target) != nullptr;
            _targetLife = target;
            return;
        }
    }
}

void ClickBinding::OnPointerClick(PointerEventData&) {
    if (!_method || (_targetIsObject && !_targetLife)) return;
    _method.Invoke();
}

}  // namespace Mitosa::Core::Bindings::Components
