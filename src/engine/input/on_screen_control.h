// Controls drawn on the screen that act as a virtual device's controls: a stick and buttons.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/base/reflection.h"
#include "engine/scene/component.h"

namespace Mitosa {

class InputControl;
class InputDevice;

/// While enabled, what is sent to it is what bindings of its `ControlPath` ("<Gamepad>/leftStick") read, from the
/// next input step on. Controls of one layout share one virtual device, made when the first is enabled and
/// removed when the last is disabled. Disabling a control lets it go. A path that names no control is an error in
/// the log, and the control does nothing.
class OnScreenControl : public Component {
public:
    std::string ControlPath;

    OnScreenControl() = default;
    explicit OnScreenControl(std::string controlPath) : ControlPath(std::move(controlPath)) {}
    /// A copy takes the settings, not the connection to a device.
    OnScreenControl(const OnScreenControl& other) : Component(other), ControlPath(other.ControlPath) {}

    /// Ignored while disabled.
    void SendValue(float value);
    void SendValue(Vector2 value);
    /// The control written to, while enabled with a good path.
    const InputControl* Control() const { return _control; }

    REFLECT_CLASS(OnScreenControl, (Component), (ControlPath), (), ())

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    InputControl* _control = nullptr;
    InputDevice* _device = nullptr;
};

/// Held while pressed.
class OnScreenButton : public OnScreenControl {
public:
    using OnScreenControl::OnScreenControl;

    void Press() { SendValue(1.0f); }
    void Release() { SendValue(0.0f); }

    REFLECT_CLASS(OnScreenButton, (OnScreenControl), (), (), ())
};

/// Sends the handle's offset from the centre as a stick value: `MovementRange` pixels is a full push.
class OnScreenStick : public OnScreenControl {
public:
    using OnScreenControl::OnScreenControl;

    float MovementRange = 50;

    /// The length is capped at a full push.
    void SetOffset(Vector2 pixels);

    REFLECT_CLASS(OnScreenStick, (OnScreenControl), (MovementRange), (), ())
};

}  // namespace Mitosa
