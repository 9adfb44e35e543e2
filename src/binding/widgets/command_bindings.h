// Bindings that turn taps, clicks and submits into commands of the view model, and commands into calls.
#pragma once

#include <string>

#include "binding/call_list.h"
#include "binding/command_property.h"
#include "binding/widgets/widget_binding.h"
#include "engine/canvas/button.h"
#include "engine/canvas/pointer_event.h"
#include "engine/canvas/sdf_input_field.h"
#include "engine/canvas/text_input.h"

namespace Mitosa::Core::Bindings::Components {

/// Invokes its command once for each click of the button on its object. The click is followed only while a command
/// is bound, and again after each force update, so a button whose path found nothing never listens.
template <class P>
class ButtonCommandBindingOf : public BaseBinding<P> {
public:
    REFLECT_CLASS(ButtonCommandBindingOf, (BaseBinding<P>), (), (), ())

    virtual void Invoke() = 0;

protected:
    void Awake() override {
        _button = this->Owner().template GetComponent<Button>();
        BaseBinding<P>::Awake();
    }
    void Bind(bool total) override {
        BaseBinding<P>::Bind(total);
        Button* button = _button.Get();
        if (button && this->Property()) _click = button->Clicked.Subscribe([this] { Invoke(); });
    }
    void Unbind(bool total) override {
        BaseBinding<P>::Unbind(total);
        _click.Reset();
    }
    void OnDestroy() override {
        _click.Reset();
        BaseBinding<P>::OnDestroy();
    }

private:
    Handle<Button> _button;
    OwnedSubscription _click;
};

class ButtonCommandBinding : public ButtonCommandBindingOf<Binding::CommandProperty<>> {
public:
    void Invoke() override;
    REFLECT_CLASS(ButtonCommandBinding, (ButtonCommandBindingOf<Binding::CommandProperty<>>), (Invoke), (), ())
};

/// Invokes its command with `Value`.
class ButtonCommandIntBinding : public ButtonCommandBindingOf<Binding::CommandIntProperty> {
public:
    int Value = 0;
    void Invoke() override;
    REFLECT_CLASS(ButtonCommandIntBinding, (ButtonCommandBindingOf<Binding::CommandIntProperty>), (Value, Invoke), (),
                  ())
};

/// A command for any event of a template to call: `Invoke()` is wired by the designer.
class CommandBinding : public BaseBinding<Binding::CommandProperty<>> {
public:
    void Invoke();
    REFLECT_CLASS(CommandBinding, (BaseBinding<Binding::CommandProperty<>>), (Invoke), (), ())
};

/// Runs `Action` (a call list, see `CallList`) each time its command is invoked.
class ActionCommandBinding : public BaseBinding<Binding::CommandProperty<>> {
public:
    std::string Action;
    REFLECT_CLASS(ActionCommandBinding, (BaseBinding<Binding::CommandProperty<>>), (Action), (), ())

protected:
    void Awake() override;
    void OnValueUpdated() override { _action.Invoke(Owner()); }

private:
    Binding::CallList _action;
};

/// Invokes its command when the field on its object (the distance-field kind when there are both) submits a text other
/// than the one it submitted last; selecting the field forgets that text. With `SubmitOnDeselect` leaving the field
/// submits as well. The command carries no text: the model reads its own string, which an `InputFieldBinding` on the
/// same field keeps.
class InputFieldSubmitBinding : public BaseBinding<Binding::CommandProperty<>> {
public:
    bool SubmitOnDeselect = false;

    REFLECT_CLASS(InputFieldSubmitBinding, (BaseBinding<Binding::CommandProperty<>>), (SubmitOnDeselect), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Submit(const std::string& text);

    std::optional<std::string> _lastSubmitValue;
    OwnedSubscription _select;
    OwnedSubscription _submit;
    OwnedSubscription _deselect;
};

/// Calls the public method named `Path` of the nearest binding target that has one, with no argument, on each click
/// of its object. Nothing is found again later, and a method that is found nowhere makes clicks do nothing.
class ClickBinding : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    std::string Path;

    ClickBinding() = default;
    ClickBinding(const ClickBinding& other) : Component(other), Path(other.Path) {}

    void OnPointerDown(PointerEventData&) override {}
    void OnPointerUp(PointerEventData&) override {}
    void OnPointerClick(PointerEventData& data) override;

    REFLECT_CLASS(ClickBinding, (Component), (Path), (), ())

protected:
    void Awake() override;

private:
    Binding::Base::BoundMethod _method;
    /// A target that is a component may go before this binding; a plain model outlives its screen.
    Handle<IBindingTarget> _targetLife;
    bool _targetIsObject = false;
};

}  // namespace Mitosa::Core::Bindings::Components
