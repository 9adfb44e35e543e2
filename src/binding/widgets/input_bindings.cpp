/*
 * These bindings carry values between widgets and properties by subscribing to the widget's events
 * and writing what they report into the property. In the other direction a changed property is put
 * on the widget by Show or OnValueUpdated; ButtonIsPressedBinding has no such direction. The
 * handlers capture this, so their subscriptions are held as members and dropped before the base
 * class is destroyed. Handlers ask TypedProperty() at the moment of the event and do nothing when
 * there is none.
 */
#include "binding/widgets/input_bindings.h"

#include "binding/widgets/command_bindings.h"

namespace Mitosa::Core::Bindings::Components {

using namespace Binding;

void ButtonIsPressedBinding::Awake() {
    _trigger = Owner().GetComponent<EventTrigger>();
    BaseBinding::Awake();
}

// Subscribes after the base has bound, and without an EventTrigger reports no presses. Unbind goes
// the opposite way, ending the subscriptions first so that no press arrives during the base's
// unbinding.
void ButtonIsPressedBinding::Bind(bool total) {
    BaseBinding::Bind(total);
    EventTrigger* trigger = _trigger.Get();
    if (!trigger) return;
    _down = trigger->PointerDown.Subscribe([this](PointerEventData&) {
        if (auto* property = TypedProperty()) property->SetValueAndMarkDirty(true);
    });
    _up = trigger->PointerUp.Subscribe([this](PointerEventData&) {
        if (auto* property = TypedProperty()) property->SetValueAndMarkDirty(false);
    });
}

void ButtonIsPressedBinding::Unbind(bool total) {
    _down.Reset();
    _up.Reset();
    BaseBinding::Unbind(total);
}

void ButtonIsPressedBinding::OnDisable() {
    // The pointer's release may not be reported once this is off, and the property would then stay
    // true.
    if (auto* property = TypedProperty()) property->OnNext(false);
}

void ButtonIsPressedBinding::OnDestroy() {
    _down.Reset();
    _up.Reset();
    BaseBinding::OnDestroy();
}

void InputFieldBinding::Awake() {
    const std::vector<TextInput*> fields = Owner().GetComponents<TextInput>();
    // Kept as handles, so OnValueUpdated can pass over a field that no longer exists.
    _fields.assign(fields.begin(), fields.end());
    // Sized first and then filled: a subscription ends when it is moved, as a copy starts without one.
    _changed.clear();
    _changed.resize(fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        _changed[i] = fields[i]->Changed.Subscribe([this](const std::string& text) { Edited(text); });
    }
    BaseBinding::Awake();
}

void InputFieldBinding::OnDestroy() {
    _changed.clear();
    BaseBinding::OnDestroy();
}

void InputFieldBinding::OnValueUpdated() {
    const StringProperty* property = TypedProperty();
    if (!property) return;
    // Copies: a handler of the field may set the property again while this text is being shown.
    const std::string text = property->ToString().value_or(std::string());
    for (const Handle<TextInput>& handle : _fields) {
        // May raise Changed and come back through Edited with the same text, which changes nothing
        // in the property.
        if (TextInput* field = handle.Get()) field->SetText(text);
    }
}

void InputFieldBinding::Edited(const std::string& text) {
    StringProperty* property = TypedProperty();
    if (!ChangePropertyValue || !property) return;
    // The field's own buffer may change under a handler that edits the text again, so the model gets a copy.
    property->SetValue(Base::Text(std::string(text)));
}

void ToggleBoolBinding::Capture(Toggle& toggle) {
    _changed = toggle.Changed.Subscribe([this](bool on) {
        // The same comparison serves both directions, as it undoes itself. With Invert set, the
        // value false shows the toggle on; switching it off gives false != true, so true is
        // written.
        if (auto* property = TypedProperty(); property && ChangePropertyValue) property->SetValue(on != Invert);
    });
}

void ToggleBoolBinding::OnDestroy() {
    _changed.Reset();
    WidgetBase::OnDestroy();
}

void ToggleBoolBinding::Show(Toggle& toggle, BoolProperty& property) {
    toggle.SetIsOn(property.Value() != Invert);
}

void ScrollBarBinding::Capture(Scrollbar& bar) {
    _changed = bar.Changed.Subscribe([this](float value) {
        if (auto* property = TypedProperty()) property->SetValue(value);
    });
}

void ScrollBarBinding::OnDestroy() {
    _changed.Reset();
    WidgetBase::OnDestroy();
}

// The base wakes first because the view comes from Widget(). Mode is read here once for the
// subscription: in Read mode none is made, and a later change to Write adds none.
void ScrollRectNormalizedPositionBinding::Awake() {
    WidgetBase::Awake();
    ScrollRect* view = Widget();
    if (Mode != ModeEnum::Write || !view) return;
    _changed = view->Changed.Subscribe([this](Vector2 position) {
        if (auto* property = TypedProperty()) property->SetValue(position[Axis()]);
    });
}

void ScrollRectNormalizedPositionBinding::OnDestroy() {
    _changed.Reset();
    WidgetBase::OnDestroy();
}

void ScrollRectNormalizedPositionBinding::Show(ScrollRect& view, ScrollRectNormalizedPositionProperty& property) {
    // In Write mode ordinary values are not shown, so positions the view itself has just reported
    // do not move it while it scrolls. The other axis is left alone.
    if (Mode == ModeEnum::Read || property.ForceWrite()) view.SetNormalizedPosition(property.Value(), Axis());
}

}  // namespace Mitosa::Core::Bindings::Components
