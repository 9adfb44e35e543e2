/*
 * Builds a device's controls from its layout table and finds them again by name or by computed
 * index. The typed accessors first check the layout and throw std::logic_error on the wrong kind
 * of device, then index with a bounds check, so an index past the end throws std::out_of_range.
 * They depend on the table's order matching the button and key enums and the constants below. The
 * lookup by name searches instead, and reports a miss as null.
 */
#include "engine/input/input_device.h"

#include <stdexcept>
#include <utility>

#include "engine/input/layout_controls.h"

namespace Mitosa {
namespace {

// Where the controls after the buttons begin, in the layout tables.
constexpr std::size_t kMousePosition = static_cast<std::size_t>(MouseButton::Count);
// Each touch takes three controls in a row: press, position, delta. Touch 2 has them at 6, 7 and
// 8.
constexpr std::size_t kControlsPerTouch = 3;
constexpr std::size_t kGamepadSticks = static_cast<std::size_t>(GamepadButton::Count);
// The two sticks follow the buttons, and the two triggers follow the sticks.
constexpr std::size_t kGamepadTriggers = kGamepadSticks + 2;

}  // namespace

InputDevice::InputDevice(DeviceLayout layout, int id, std::string name, bool isVirtual)
    : _layout(layout), _id(id), _name(std::move(name)), _virtual(isVirtual) {
    const std::vector<ControlSpec>& layoutControls = LayoutControls(layout);
    // One control per table entry, in table order, which is what lets an enum value serve as an
    // index.
    _controls.reserve(layoutControls.size());
    for (const ControlSpec& control : layoutControls) _controls.emplace_back(control.Name, control.Kind, control.Role);
}

std::size_t InputDevice::Index(std::string_view name) const {
    // Aliases are resolved first, because the loop compares with the controls' own names.
    const std::string_view resolved = ResolveAlias(_layout, name);
    for (std::size_t i = 0; i < _controls.size(); ++i) {
        if (_controls[i].Name() == resolved) return i;
    }
    // One past the last control means not found.
    return _controls.size();
}

InputControl* InputDevice::FindControl(std::string_view name) {
    const std::size_t index = Index(name);
    return index < _controls.size() ? &_controls[index] : nullptr;
}

InputControl& InputDevice::Key(Mitosa::Key key) {
    if (_layout != DeviceLayout::Keyboard) throw std::logic_error("Keys belong to a keyboard");
    return _controls.at(static_cast<std::size_t>(key));
}

InputControl& InputDevice::Button(MouseButton button) {
    if (_layout != DeviceLayout::Mouse) throw std::logic_error("Mouse buttons belong to a mouse");
    return _controls.at(static_cast<std::size_t>(button));
}

InputControl& InputDevice::Button(GamepadButton button) {
    if (_layout != DeviceLayout::Gamepad) throw std::logic_error("Gamepad buttons belong to a gamepad");
    return _controls.at(static_cast<std::size_t>(button));
}

InputControl& InputDevice::Press(int touch) {
    // A mouse has one pointer, so the touch number is ignored, here and in the next two accessors.
    if (_layout == DeviceLayout::Mouse) return Button(MouseButton::Left);
    if (_layout != DeviceLayout::Touchscreen) throw std::logic_error("Only pointers have a press");
    return _controls.at(static_cast<std::size_t>(touch) * kControlsPerTouch);
}

InputControl& InputDevice::Position(int touch) {
    if (_layout == DeviceLayout::Mouse) return _controls.at(kMousePosition);
    if (_layout != DeviceLayout::Touchscreen) throw std::logic_error("Only pointers have a position");
    return _controls.at(static_cast<std::size_t>(touch) * kControlsPerTouch + 1);
}

InputControl& InputDevice::Delta(int touch) {
    if (_layout == DeviceLayout::Mouse) return _controls.at(kMousePosition + 1);
    if (_layout != DeviceLayout::Touchscreen) throw std::logic_error("Only pointers have a delta");
    return _controls.at(static_cast<std::size_t>(touch) * kControlsPerTouch + 2);
}

InputControl& InputDevice::Scroll() {
    if (_layout != DeviceLayout::Mouse) throw std::logic_error("Only a mouse has a wheel");
    return _controls.at(kMousePosition + 2);
}

InputControl& InputDevice::Stick(int side) {
    if (_layout != DeviceLayout::Gamepad) throw std::logic_error("Sticks belong to a gamepad");
    // Zero is the left side; any other number gives the right one.
    return _controls.at(kGamepadSticks + (side == 0 ? 0 : 1));
}

InputControl& InputDevice::Trigger(int side) {
    if (_layout != DeviceLayout::Gamepad) throw std::logic_error("Triggers belong to a gamepad");
    return _controls.at(kGamepadTriggers + (side == 0 ? 0 : 1));
}

void InputDevice::Latch() {
    for (InputControl& control : _controls) control.Latch();
}

void InputDevice::ReleaseAll() {
    // The reset is an ordinary write, so the releases show only after the next latch.
    for (InputControl& control : _controls) {
        // A pointer stays where it was; only what is held is let go.
        if (control.Role() == ControlRole::Held) control.Reset();
    }
}

}  // namespace Mitosa
