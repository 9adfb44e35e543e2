/*
 * Connects an on-screen control to a control of a virtual device while it is enabled. Enabling
 * resolves the path and acquires the device, sending writes to the control found, and disabling
 * resets that control and releases the device. `_device` is set only on full success, so it tells
 * `OnDisable` whether there is anything to give back.
 */
#include "engine/input/on_screen_control.h"

#include "engine/base/log.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

void OnScreenControl::OnEnable() {
    const std::optional<Mitosa::ControlPath> path = ParseControlPath(ControlPath);
    const std::optional<DeviceLayout> layout = path ? LayoutFromName(path->Layout) : std::nullopt;
    if (!layout) {
        Log::Error("On-screen control on {}: \"{}\" names no device's control", Owner().Name(), ControlPath);
        return;
    }
    InputDevices& devices = InputDevices::Current();
    InputDevice& device = devices.AcquireVirtual(*layout);
    _control = device.FindControl(path->Control);
    if (!_control) {
        Log::Error("On-screen control on {}: a {} has no control \"{}\"", Owner().Name(), path->Layout, path->Control);
        // Balances the acquire above here, since `OnDisable` returns early while `_device` is
        // null.
        devices.ReleaseVirtual(*layout);
        return;
    }
    _device = &device;
}

void OnScreenControl::OnDisable() {
    if (!_device) return;
    _control->Reset();
    // Read before the release, which may destroy the device.
    const DeviceLayout layout = _device->Layout();
    _control = nullptr;
    _device = nullptr;
    if (InputDevices* devices = Services::Find<InputSystem>() ? &InputDevices::Current() : nullptr) {
        devices->ReleaseVirtual(layout);
    }
}

void OnScreenControl::SendValue(float value) {
    if (_control) _control->Write(value);
}

void OnScreenControl::SendValue(Vector2 value) {
    if (_control) _control->Write(value);
}

void OnScreenStick::SetOffset(Vector2 pixels) {
    if (MovementRange <= 0) return;
    // With a range of 50, (30, 40) gives (0.6, 0.8), while (100, 0) gives (2, 0) and is cut to (1,
    // 0).
    SendValue(ClampMagnitude(pixels / MovementRange, 1.0f));
}

}  // namespace Mitosa
