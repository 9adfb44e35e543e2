// The bindings of a screen canvas: the answer to the open and close handshake, visibility, and sound requests.
#pragma once

#include <string>

#include "binding/base_binding.h"
#include "binding/bool_binding.h"
#include "engine/scene/handle.h"
#include "ui/manager/ui_sound.h"
#include "ui/manager/ui_types.h"

namespace Mitosa {
class Animator;
class Button;
class EventTrigger;
}  // namespace Mitosa

namespace Mitosa::UI {

namespace Components = ::Mitosa::Core::Bindings::Components;

/// Answers every animation request at once, within the request's own notice.
class UICanvasInstantBinding : public Components::BaseBinding<UIStateProperty> {
public:
    UICanvasInstantBinding() = default;
    UICanvasInstantBinding(const UICanvasInstantBinding& other)
        : BaseBinding(other), CanvasEventsPath(other.CanvasEventsPath) {}
    ~UICanvasInstantBinding() override { _eventCommandDisposable.Dispose(); }

    std::string CanvasEventsPath = "UICanvasEvents";

    REFLECT_CLASS(UICanvasInstantBinding, (Components::BaseBinding<UIStateProperty>), (CanvasEventsPath), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    UICanvasEventCommand* _eventCommand = nullptr;
    DisposableHandle _eventCommandDisposable;
};

/// Plays the canvas's animator: a request sets the opening or closing trigger; the states `Opened` and `Closed`
/// jump the animator to its end. It answers when the animator enters the states whose behaviours carry the
/// opened and closed tags.
class UICanvasAnimatorBinding : public Components::BaseBinding<UIStateProperty> {
public:
    UICanvasAnimatorBinding() = default;
    UICanvasAnimatorBinding(const UICanvasAnimatorBinding& other);
    ~UICanvasAnimatorBinding() override;

    std::string CanvasEventsPath = "UICanvasEvents";
    std::string OpeningTrigger = "OpeningTrigger";
    std::string OpenedTrigger = "OpenedTrigger";
    std::string ClosingTrigger = "ClosingTrigger";
    std::string ClosedTrigger = "ClosedTrigger";
    std::string OpenedAnimationTag = "Opened";
    std::string ClosedAnimationTag = "Closed";
    bool DisableOnClosed = false;
    bool DisableOnOpened = false;

    REFLECT_CLASS(UICanvasAnimatorBinding, (Components::BaseBinding<UIStateProperty>),
                  (CanvasEventsPath, OpeningTrigger, OpenedTrigger, ClosingTrigger, ClosedTrigger, OpenedAnimationTag,
                   ClosedAnimationTag, DisableOnClosed, DisableOnOpened),
                  (), ())

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnValueUpdated() override;

private:
    void OnUIEvent(UICanvasEventEnum event);
    void ResetTriggers();
    void Completed(UICanvasEventEnum event, bool disable);
    void Release();

    UICanvasEventCommand* _eventCommand = nullptr;
    DisposableHandle _eventCommandDisposable;
    DisposableHandle _openedEntered;
    DisposableHandle _closedEntered;
    Animator* _animator = nullptr;
    int _openingHash = 0, _openedHash = 0, _closingHash = 0, _closedHash = 0;
};

/// Shows `OverrideTarget`, or its own object, while the screen is not closed.
class UIVisibilityStateBinding : public Components::BaseBinding<UIStateProperty> {
public:
    UIVisibilityStateBinding() = default;
    UIVisibilityStateBinding(const UIVisibilityStateBinding& other)
        : BaseBinding(other), OverrideTarget(other.OverrideTarget) {}

    Handle<SceneObject> OverrideTarget;

    REFLECT_CLASS(UIVisibilityStateBinding, (Components::BaseBinding<UIStateProperty>), (OverrideTarget), (), ())

protected:
    void Awake() override;
    void OnValueUpdated() override;

private:
    Handle<SceneObject> _target;
};

/// Requests `Sound` on the model's sound channel when its button is clicked or its trigger pressed.
class UISoundCommandBinding : public Components::BaseBinding<UISoundCommand> {
public:
    UISoundCommandBinding() = default;
    UISoundCommandBinding(const UISoundCommandBinding& other)
        : BaseBinding(other), Sound(other.Sound), UseCustomClip(other.UseCustomClip) {}
    ~UISoundCommandBinding() override;

    UISoundsEnum Sound = UISoundsEnum::DefaultBtn;
    bool UseCustomClip = false;

    REFLECT_CLASS(UISoundCommandBinding, (Components::BaseBinding<UISoundCommand>), (Sound, UseCustomClip), (), ())

protected:
    void Awake() override;
    void Bind(bool total) override;
    void Unbind(bool total) override;

private:
    void Invoke();

    Button* _button = nullptr;
    EventTrigger* _trigger = nullptr;
    DisposableHandle _clicked;
    DisposableHandle _pressed;
};

/// As `UISoundCommandBinding`, with a sound for each side of a condition on the property at `Path`.
class UISoundCommandBoolBinding : public Components::BoolBinding {
public:
    UISoundCommandBoolBinding() = default;
    UISoundCommandBoolBinding(const UISoundCommandBoolBinding& other)
        : BoolBinding(other),
          SoundOnTrue(other.SoundOnTrue),
          SoundOnFalse(other.SoundOnFalse),
          _soundCommandPath(other._soundCommandPath) {}
    ~UISoundCommandBoolBinding() override;

    UISoundsEnum SoundOnTrue = UISoundsEnum::DefaultBtn;
    UISoundsEnum SoundOnFalse = UISoundsEnum::None;

    REFLECT_CLASS(UISoundCommandBoolBinding, (Components::BoolBinding), (SoundOnTrue, SoundOnFalse), (),
                  (_soundCommandPath))

protected:
    void Awake() override;
    void Bind(bool total) override;
    void Unbind(bool total) override;

private:
    void Invoke();

    std::string _soundCommandPath = "UISound";
    UISoundCommand* _soundCommandProperty = nullptr;
    Button* _button = nullptr;
    EventTrigger* _trigger = nullptr;
    DisposableHandle _clicked;
    DisposableHandle _pressed;
};

/// Makes the screen framework's components and properties known to templates and bindings.
void RegisterUITypes();

}  // namespace Mitosa::UI
