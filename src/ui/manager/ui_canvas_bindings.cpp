/*
 * Holds the components that connect objects on a canvas to the screen model's state and commands.
 * Two of them answer the controller's animation requests: one at once, the other when its Animator
 * enters a tagged state. The rest switch an object with the screen's state or send sound commands
 * on clicks and presses. They look up their properties in Awake, and their handlers point back at
 * the component, so these subscriptions are disposed before it goes. RegisterUITypes makes the
 * property kinds and components known to the binding and scene systems.
 */
#include "ui/manager/ui_canvas_bindings.h"

#include "binding/property_kinds.h"
#include "engine/base/log.h"
#include "engine/canvas/button.h"
#include "engine/canvas/event_trigger.h"
#include "engine/scene/animator/animator.h"
#include "engine/scene/animator/state_behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "ui/localization/localization_binding.h"
#include "ui/manager/ui_canvas.h"
#include "ui/manager/ui_root.h"
#include "ui/widgets/widget_bindings.h"

namespace Mitosa::UI {

void UICanvasInstantBinding::Awake() {
    BaseBinding::Awake();
    _eventCommand = FindProperty<UICanvasEventCommand>(CanvasEventsPath).second;
    if (!_eventCommand) return;
    // The answer goes out on the same command from inside the request's Invoke, so whoever waits
    // for it must have subscribed beforehand. This handler receives its own answer too, but a
    // completion event matches neither branch, so it does not loop.
    _eventCommandDisposable = _eventCommand->Subscribe([this](UICanvasEventEnum event) {
        if (!_eventCommand) return;
        if (event == UICanvasEventEnum::RequestCloseAnimation) {
            _eventCommand->Invoke(UICanvasEventEnum::CloseAnimationCompleted);
        } else if (event == UICanvasEventEnum::RequestOpenAnimation) {
            _eventCommand->Invoke(UICanvasEventEnum::OpenAnimationCompleted);
        }
    });
}

void UICanvasInstantBinding::OnDestroy() {
    BaseBinding::OnDestroy();
    _eventCommandDisposable.Dispose();
    _eventCommand = nullptr;
}

// Copies only the settings; the animator, the trigger hashes and the subscriptions are found or
// made again in Awake.
UICanvasAnimatorBinding::UICanvasAnimatorBinding(const UICanvasAnimatorBinding& other)
    : BaseBinding(other),
      CanvasEventsPath(other.CanvasEventsPath),
      OpeningTrigger(other.OpeningTrigger),
      OpenedTrigger(other.OpenedTrigger),
      ClosingTrigger(other.ClosingTrigger),
      ClosedTrigger(other.ClosedTrigger),
      OpenedAnimationTag(other.OpenedAnimationTag),
      ClosedAnimationTag(other.ClosedAnimationTag),
      DisableOnClosed(other.DisableOnClosed),
      DisableOnOpened(other.DisableOnOpened) {}

UICanvasAnimatorBinding::~UICanvasAnimatorBinding() {
    Release();
}

// Called from OnDestroy and again from the destructor, which also covers a binding that is
// destroyed without OnDestroy.
void UICanvasAnimatorBinding::Release() {
    _eventCommandDisposable.Dispose();
    _openedEntered.Dispose();
    _closedEntered.Dispose();
    _eventCommand = nullptr;
}

void UICanvasAnimatorBinding::Awake() {
    _animator = Owner().GetComponent<Animator>();
    _openingHash = Animator::StringToHash(OpeningTrigger);
    _openedHash = Animator::StringToHash(OpenedTrigger);
    _closingHash = Animator::StringToHash(ClosingTrigger);
    _closedHash = Animator::StringToHash(ClosedTrigger);
    // The behaviour with this tag is the only source of the open completion here. Without it, or
    // without an Animator, the error is logged and Awake goes on, but this binding never reports
    // that an opening has finished. The closed tag below works the same way.
    StateBehaviour* opened = _animator ? _animator->FindBehaviour(OpenedAnimationTag) : nullptr;
    if (opened) {
        _openedEntered = opened->Entered.Subscribe([this](Animator&, const AnimatorStateInfo&) {
            Completed(UICanvasEventEnum::OpenAnimationCompleted, DisableOnOpened);
        });
    } else {
        Log::Error("{0} No opening detector found, can't detect UI animation completion", Owner().Name());
    }
    StateBehaviour* closed = _animator ? _animator->FindBehaviour(ClosedAnimationTag) : nullptr;
    if (closed) {
        _closedEntered = closed->Entered.Subscribe([this](Animator&, const AnimatorStateInfo&) {
            Completed(UICanvasEventEnum::CloseAnimationCompleted, DisableOnClosed);
        });
    } else {
        Log::Error("No closing detector found, can't detect UI animation completion");
    }
    // The base starts only now, because OnValueUpdated uses the animator and the hashes set above.
    BaseBinding::Awake();
    _eventCommand = FindProperty<UICanvasEventCommand>(CanvasEventsPath).second;
    if (_eventCommand) {
        _eventCommandDisposable = _eventCommand->Subscribe([this](UICanvasEventEnum event) { OnUIEvent(event); });
    }
}

void UICanvasAnimatorBinding::OnDestroy() {
    BaseBinding::OnDestroy();
    Release();
}

// Clears all four triggers so that only the one set next is pending; a leftover closing trigger
// could otherwise compete with a new opening. The callers have already checked that there is an
// animator.
void UICanvasAnimatorBinding::ResetTriggers() {
    _animator->ResetTrigger(_openingHash);
    _animator->ResetTrigger(_openedHash);
    _animator->ResetTrigger(_closingHash);
    _animator->ResetTrigger(_closedHash);
}

void UICanvasAnimatorBinding::OnUIEvent(UICanvasEventEnum event) {
    if (!_animator) return;
    // Completion events travel over the same command, including those sent by Completed, and must
    // not start an animation.
    if (event != UICanvasEventEnum::RequestOpenAnimation && event != UICanvasEventEnum::RequestCloseAnimation) return;
    // Completed may have switched the animator off after the last animation.
    _animator->SetEnabled(true);
    ResetTriggers();
    _animator->SetTrigger(event == UICanvasEventEnum::RequestCloseAnimation ? _closingHash : _openingHash);
}

// Handles only the two final states; Opening and Closing are left to the request events. With
// skipAnimations the controller still sends the open request, which sets the opening trigger, and
// then sets Opened without waiting for the canvas. The reset here drops that trigger if it is
// still pending and the opened one takes its place.
void UICanvasAnimatorBinding::OnValueUpdated() {
    const UIStateProperty* state = TypedProperty();
    if (!_animator || !state) return;
    const UIStateEnum value = state->Value();
    if (value != UIStateEnum::Opened && value != UIStateEnum::Closed) return;
    ResetTriggers();
    _animator->SetTrigger(value == UIStateEnum::Opened ? _openedHash : _closedHash);
    // Lands in the final state without playing the change visibly.
    _animator->Update(1.0);
}

// Reports the completion first, then moves the animator on once more before switching it off, so
// that it does not stop at the very start of the state it just entered.
void UICanvasAnimatorBinding::Completed(UICanvasEventEnum event, bool disable) {
    if (_eventCommand) _eventCommand->Invoke(event);
    if (disable && _animator) {
        _animator->Update(1.0);
        _animator->SetEnabled(false);
    }
}

void UIVisibilityStateBinding::Awake() {
    // Chosen before the base wakes, because OnValueUpdated switches this target. Without an
    // override it is the binding's own object.
    _target = OverrideTarget ? OverrideTarget : Handle<SceneObject>(&Owner());
    BaseBinding::Awake();
}

// Init leaves the object as the template has it. Closing still counts as visible, so the object
// stays on during the closing animation and goes off only at Closed.
void UIVisibilityStateBinding::OnValueUpdated() {
    const UIStateProperty* state = TypedProperty();
    if (!state || state->Value() == UIStateEnum::Init) return;
    if (SceneObject* target = _target.Get()) target->SetActive(state->Value() != UIStateEnum::Closed);
}

UISoundCommandBinding::~UISoundCommandBinding() {
    _clicked.Dispose();
    _pressed.Dispose();
}

void UISoundCommandBinding::Awake() {
    _button = Owner().GetComponent<Button>();
    _trigger = Owner().GetComponent<EventTrigger>();
    BaseBinding::Awake();
}

// Button and trigger are both optional. An object with both sends the command on the press and
// again on the click.
void UISoundCommandBinding::Bind(bool total) {
    BaseBinding::Bind(total);
    if (_button) _clicked = _button->Clicked.Subscribe([this] { Invoke(); });
    if (_trigger) _pressed = _trigger->PointerDown.Subscribe([this](PointerEventData&) { Invoke(); });
}

void UISoundCommandBinding::Unbind(bool total) {
    BaseBinding::Unbind(total);
    _clicked.Dispose();
    _pressed.Dispose();
}

void UISoundCommandBinding::Invoke() {
    if (UISoundCommand* command = TypedProperty()) command->Invoke(UISoundData{UseCustomClip, Sound});
}

UISoundCommandBoolBinding::~UISoundCommandBoolBinding() {
    _clicked.Dispose();
    _pressed.Dispose();
}

void UISoundCommandBoolBinding::Awake() {
    _button = Owner().GetComponent<Button>();
    _trigger = Owner().GetComponent<EventTrigger>();
    BoolBinding::Awake();
    // The sound command has a path of its own, apart from the property that BoolBinding follows.
    // If it is not found, Invoke does nothing.
    _soundCommandProperty = FindProperty<UISoundCommand>(_soundCommandPath).second;
}

void UISoundCommandBoolBinding::Bind(bool total) {
    BoolBinding::Bind(total);
    if (_button) _clicked = _button->Clicked.Subscribe([this] { Invoke(); });
    if (_trigger) _pressed = _trigger->PointerDown.Subscribe([this](PointerEventData&) { Invoke(); });
}

void UISoundCommandBoolBinding::Unbind(bool total) {
    BoolBinding::Unbind(total);
    _clicked.Dispose();
    _pressed.Dispose();
}

void UISoundCommandBoolBinding::Invoke() {
    if (!_soundCommandProperty) return;
    // The value is read at the moment of the click or press: true sends SoundOnTrue, false sends
    // SoundOnFalse.
    _soundCommandProperty->Invoke(UISoundData{false, BoolValue() ? SoundOnTrue : SoundOnFalse});
}

// Registers the three property kinds that UIBaseModel's fields use, then the components, and ends
// with the localization and widget bindings, so one call covers all of these groups. A component
// type added to this file needs its own line here, as the others have.
void RegisterUITypes() {
    Binding::Base::PropertyKinds& kinds = Binding::Base::PropertyKinds::Current();
    kinds.Register<UIStateProperty>();
    kinds.Register<UICanvasEventCommand>();
    kinds.Register<UISoundCommand>();
    SceneTypes& types = SceneTypes::Current();
    types.RegisterComponent<UIRoot>();
    types.RegisterComponent<UICanvas>();
    types.RegisterComponent<UICanvasInstantBinding>();
    types.RegisterComponent<UICanvasAnimatorBinding>();
    types.RegisterComponent<UIVisibilityStateBinding>();
    types.RegisterComponent<UISoundCommandBinding>();
    types.RegisterComponent<UISoundCommandBoolBinding>();
    Core::Localization::Bindings::RegisterLocalizationTypes();
    RegisterWidgetBindingTypes();
}

}  // namespace Mitosa::UI
