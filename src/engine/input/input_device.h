// A keyboard, a mouse, a touchscreen or a gamepad, real or drawn on the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/device_layout.h"
#include "engine/input/input_control.h"

namespace Mitosa {

/// The controls of one device, in the fixed order of its layout. A device never gains or loses controls, so a
/// pointer to one stays good for as long as the device is plugged in.
class InputDevice {
public:
    InputDevice(DeviceLayout layout, int id, std::string name, bool isVirtual);
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    DeviceLayout Layout() const { return _layout; }
    /// The platform's number for it; virtual devices count down from -1.
    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    /// Made for on-screen controls rather than reported by the platform.
    bool IsVirtual() const { return _virtual; }

    /// By the part of a control path after the layout: "leftStick", "touch3/position", and the pointer aliases
    /// "press", "position" and "delta". Null when the device has no such control.
    InputControl* FindControl(std::string_view name);
    const std::vector<InputControl>& Controls() const { return _controls; }

    InputControl& Key(Mitosa::Key key);
    InputControl& Button(MouseButton button);
    InputControl& Button(GamepadButton button);
    /// Mouse and touchscreen controls.
    InputControl& Position(int touch = 0);
    InputControl& Delta(int touch = 0);
    InputControl& Scroll();
    InputControl& Press(int touch = 0);
    /// Gamepad sticks (0 left, 1 right) and triggers (0 left, 1 right).
    InputControl& Stick(int side);
    InputControl& Trigger(int side);

    void Latch();
    /// Every control back to rest, as if everything were let go.
    void ReleaseAll();

private:
    std::size_t Index(std::string_view name) const;

    DeviceLayout _layout;
    int _id;
    std::string _name;
    bool _virtual;
    std::vector<InputControl> _controls;
};

}  // namespace Mitosa
