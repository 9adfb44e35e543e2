/*
 * Turns platform events into writes on the devices it owns and shows them to the frame at the
 * latch. Control state waits inside each control, while text, key presses and the mark of the
 * first pointer press wait in pending members that the latch moves over at the same time. Pointer
 * events also choose the last-used pointer, and gamepad events find their pad by id. Adding or
 * removing a device, or switching the pointer, raises the generation number. Virtual devices are
 * shared per layout and counted by their users.
 */
#include "engine/input/input_devices.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/input/input_system.h"

namespace Mitosa {
namespace {

/// A stick reads zero below this deflection, so that a worn stick at rest does not steer, and full beyond the
/// upper one, which some sticks never quite reach.
constexpr float kDeadZoneLow = 0.125f;
constexpr float kDeadZoneHigh = 0.925f;

// A straight line from 0 at 0.125 to 1 at 0.925, clamped at both ends: 0.525 gives 0.4 / 0.8 =
// 0.5.
float ApplyDeadZone(float magnitude) {
    return Clamp01((magnitude - kDeadZoneLow) / (kDeadZoneHigh - kDeadZoneLow));
}

// Works on the length and not on each axis, which keeps the direction: (0.3, 0.4) has length 0.5,
// which maps to 0.46875, and the result is about (0.28, 0.375).
Vector2 ApplyDeadZone(Vector2 stick) {
    const float length = Magnitude(stick);
    // This also keeps a stick at exactly zero from being divided by its own length.
    if (length <= kDeadZoneLow) return Vector2(0.0f);
    return stick / length * ApplyDeadZone(length);
}

}  // namespace

InputDevices::InputDevices() {
    _devices.push_back(std::make_unique<InputDevice>(DeviceLayout::Keyboard, 0, "Keyboard", false));
    _devices.push_back(std::make_unique<InputDevice>(DeviceLayout::Mouse, 0, "Mouse", false));
    _devices.push_back(std::make_unique<InputDevice>(DeviceLayout::Touchscreen, 0, "Touchscreen", false));
    // These pointers survive growth of the vector, which moves only the owning pointers and not
    // the devices.
    _keyboard = _devices[0].get();
    _mouse = _devices[1].get();
    _touchscreen = _devices[2].get();
    _lastPointer = _mouse;
}

InputDevices& InputDevices::Current() {
    return InputSystem::Current().Devices();
}

void InputDevices::KeyDown(Key key, bool isRepeat) {
    // The key becomes an index into the keyboard's controls, so values from Count up are dropped.
    if (key >= Key::Count) return;
    // Must come before the press is recorded, so that pressing Ctrl itself is stored with Control
    // already true.
    HoldModifier(key, true);
    // The text length is in bytes: with "ab" waiting, this press gets a TextBefore of 2.
    _pendingPresses.push_back({key, isRepeat, _control[0] || _control[1], _shift[0] || _shift[1], _pendingText.size()});
    if (!isRepeat) _keyboard->Key(key).Write(1.0f);
}

void InputDevices::HoldModifier(Key key, bool down) {
    // The comparison picks the side, 0 for left and 1 for right, so letting go of one Ctrl while
    // the other is held still counts as Ctrl.
    if (key == Key::LeftCtrl || key == Key::RightCtrl) _control[key == Key::RightCtrl] = down;
    if (key == Key::LeftShift || key == Key::RightShift) _shift[key == Key::RightShift] = down;
}

void InputDevices::KeyUp(Key key) {
    if (key >= Key::Count) return;
    HoldModifier(key, false);
    _keyboard->Key(key).Write(0.0f);
}

void InputDevices::TextInput(std::string_view text) {
    _pendingText.append(text);
}

void InputDevices::MarkPress() {
    // The first press since the latch sets the mark and later ones leave it alone.
    if (!_pendingFirstPress) _pendingFirstPress = TypingMark{_pendingText.size(), _pendingPresses.size()};
}

Typing InputDevices::TypingBetween(TypingMark from, TypingMark to) const {
    // The ends are clamped to what the frame holds, and the starts to the ends. Marks in reverse
    // order therefore give an empty stretch, where the unsigned subtraction below would otherwise
    // wrap around.
    const std::size_t textTo = std::min(to.TextBefore, _frameText.size());
    const std::size_t keysTo = std::min(to.KeysBefore, _framePresses.size());
    const std::size_t textFrom = std::min(from.TextBefore, textTo);
    const std::size_t keysFrom = std::min(from.KeysBefore, keysTo);
    // The result only views the frame's buffers, so it must not be kept past the next latch.
    return {_frameText, textFrom, textTo, std::span(_framePresses).subspan(keysFrom, keysTo - keysFrom)};
}

void InputDevices::UsePointer(InputDevice& device) {
    // Without this check every mouse move would raise the generation and send the bindings looking
    // for their controls again.
    if (_lastPointer == &device) return;
    _lastPointer = &device;
    ++_generation;
}

void InputDevices::MovePointer(InputDevice& device, int touch, Vector2 position) {
    InputControl& at = device.Position(touch);
    // The step is measured from the pending position, so it has to be added before the write
    // replaces that. Going from (100, 50) to (110, 45) adds (10, -5), and several moves in one
    // frame sum to the whole way.
    device.Delta(touch).Add(position - at.PendingValue());
    at.Write(position);
}

void InputDevices::MouseMoved(Vector2 position) {
    _mouseReported = true;
    UsePointer(*_mouse);
    if (!_mouseSeen) {
        // Where the mouse was before is unknown: its first report is no motion.
        _mouseSeen = true;
        _mouse->Position().Write(position);
        return;
    }
    MovePointer(*_mouse, 0, position);
}

void InputDevices::MouseButtonDown(MouseButton button) {
    if (button >= MouseButton::Count) return;
    _mouseReported = true;
    UsePointer(*_mouse);
    if (button == MouseButton::Left) MarkPress();
    _mouse->Button(button).Write(1.0f);
}

void InputDevices::MouseButtonUp(MouseButton button) {
    if (button >= MouseButton::Count) return;
    _mouseReported = true;
    _mouse->Button(button).Write(0.0f);
}

void InputDevices::MouseWheel(Vector2 steps) {
    _mouseReported = true;
    _mouse->Scroll().Add(steps);
}

int InputDevices::TouchSlot(std::int64_t finger) const {
    for (int slot = 0; slot < kMaxTouches; ++slot) {
        // Down is tested as well, since a lifted slot still holds its old finger number.
        if (_touches[slot].Down && _touches[slot].Finger == finger) return slot;
    }
    return -1;
}

void InputDevices::TouchDown(std::int64_t finger, Vector2 position) {
    // A repeated down for a finger already held is treated as a move, so one finger never takes
    // two slots.
    if (TouchSlot(finger) >= 0) {
        TouchMoved(finger, position);
        return;
    }
    for (int slot = 0; slot < kMaxTouches; ++slot) {
        TouchSlotState& state = _touches[slot];
        // A slot lifted since the last latch is passed over, or the new press would mix with the
        // old release in one frame. When no slot is free the contact is dropped, and its later
        // moves and lift find no slot either.
        if (state.Down || state.Lifting) continue;
        state = {finger, true, false};
        UsePointer(*_touchscreen);
        // A new contact starts where it lands, with no motion from where the last one on this slot ended.
        _touchscreen->Position(slot).Write(position);
        MarkPress();
        _touchscreen->Press(slot).Write(1.0f);
        return;
    }
}

void InputDevices::TouchMoved(std::int64_t finger, Vector2 position) {
    const int slot = TouchSlot(finger);
    if (slot < 0) return;
    MovePointer(*_touchscreen, slot, position);
}

void InputDevices::TouchUp(std::int64_t finger, Vector2 position) {
    const int slot = TouchSlot(finger);
    if (slot < 0) return;
    // The lift brings a position of its own, so the last bit of motion is counted before the press
    // ends.
    MovePointer(*_touchscreen, slot, position);
    _touchscreen->Press(slot).Write(0.0f);
    _touches[slot].Down = false;
    _touches[slot].Lifting = true;
}

InputDevice* InputDevices::FindGamepad(int id) {
    for (const auto& device : _devices) {
        // Virtual gamepads are skipped, so platform events reach only the pads the platform
        // reported.
        if (device->Layout() == DeviceLayout::Gamepad && !device->IsVirtual() && device->Id() == id) {
            return device.get();
        }
    }
    return nullptr;
}

InputDevice& InputDevices::Attach(std::unique_ptr<InputDevice> device) {
    // Taken before the move below, which leaves the owning pointer null.
    InputDevice& added = *device;
    _devices.push_back(std::move(device));
    ++_generation;
    // Raised once the device is in the list, so a listener can already find it there.
    DeviceChanged.Raise(added, DeviceChange::Added);
    return added;
}

void InputDevices::Detach(InputDevice& device) {
    // Listeners run while the device still exists; the erase below destroys it, and any pointer to
    // it or its controls dangles from then on.
    DeviceChanged.Raise(device, DeviceChange::Removed);
    ++_generation;
    std::erase_if(_devices, [&](const auto& owned) { return owned.get() == &device; });
}

void InputDevices::GamepadAdded(int id, std::string name) {
    if (FindGamepad(id)) {
        Log::Warning("Gamepad {} was reported twice", id);
        return;
    }
    // The raw readings are stored first, so they are in place when listeners hear of the pad.
    _rawSticks.push_back({id, {Vector2(0.0f), Vector2(0.0f)}});
    Attach(std::make_unique<InputDevice>(DeviceLayout::Gamepad, id, std::move(name), false));
}

void InputDevices::GamepadRemoved(int id) {
    InputDevice* pad = FindGamepad(id);
    if (!pad) return;
    std::erase_if(_rawSticks, [&](const RawSticks& raw) { return raw.Id == id; });
    Detach(*pad);
}

void InputDevices::GamepadButtonDown(int id, GamepadButton button) {
    if (InputDevice* pad = FindGamepad(id); pad && button < GamepadButton::Count) pad->Button(button).Write(1.0f);
}

void InputDevices::GamepadButtonUp(int id, GamepadButton button) {
    if (InputDevice* pad = FindGamepad(id); pad && button < GamepadButton::Count) pad->Button(button).Write(0.0f);
}

// One axis event rewrites the whole stick from both stored raw axes, because the dead zone depends
// on their joint length.
void InputDevices::WriteStick(InputDevice& pad, int side) {
    for (const RawSticks& raw : _rawSticks) {
        if (raw.Id == pad.Id()) pad.Stick(side).Write(ApplyDeadZone(raw.Sides[side]));
    }
}

void InputDevices::GamepadAxisMoved(int id, GamepadAxis axis, float value) {
    InputDevice* pad = FindGamepad(id);
    // NaN and infinity are dropped before they can enter the stored readings.
    if (!pad || !std::isfinite(value)) return;
    value = Clamp(value, -1.0f, 1.0f);
    const auto raw = std::find_if(_rawSticks.begin(), _rawSticks.end(), [&](const RawSticks& r) { return r.Id == id; });
    if (raw == _rawSticks.end()) return;
    switch (axis) {
        case GamepadAxis::LeftX:
            raw->Sides[0].x = value;
            return WriteStick(*pad, 0);
        case GamepadAxis::LeftY:
            raw->Sides[0].y = value;
            return WriteStick(*pad, 0);
        case GamepadAxis::RightX:
            raw->Sides[1].x = value;
            return WriteStick(*pad, 1);
        case GamepadAxis::RightY:
            raw->Sides[1].y = value;
            return WriteStick(*pad, 1);
        case GamepadAxis::LeftTrigger:
            // Negative readings count as zero, and the stick's dead zone applies here too: 0.525
            // writes 0.5.
            return pad->Trigger(0).Write(ApplyDeadZone(std::max(value, 0.0f)));
        case GamepadAxis::RightTrigger:
            return pad->Trigger(1).Write(ApplyDeadZone(std::max(value, 0.0f)));
        case GamepadAxis::Count:
            return;
    }
}

void InputDevices::ReleaseAll() {
    for (const auto& device : _devices) {
        // Virtual devices are left alone; what on-screen controls hold stays held.
        if (!device->IsVirtual()) device->ReleaseAll();
    }
    for (TouchSlotState& touch : _touches) {
        // The slot forgets its contact, so later moves of a finger still on the glass are ignored
        // until it is reported down again.
        if (touch.Down) touch = {touch.Finger, false, true};
    }
    // Otherwise the next event on one axis would be joined with the other axis's reading from
    // before the release.
    for (RawSticks& raw : _rawSticks) raw.Sides[0] = raw.Sides[1] = Vector2(0.0f);
    _control[0] = _control[1] = _shift[0] = _shift[1] = false;
}

void InputDevices::Latch() {
    for (const auto& device : _devices) device->Latch();
    // The frame now sees the release, so the slot can take a new finger from here on.
    for (TouchSlotState& touch : _touches) touch.Lifting = false;
    // After the swap the pending buffer holds the previous frame's text, which the clear throws
    // away.
    _frameText.swap(_pendingText);
    _pendingText.clear();
    _framePresses.swap(_pendingPresses);
    _pendingPresses.clear();
    // EndOfTyping reads the frame's buffers, so this has to follow both swaps; earlier it would
    // give the end of the previous frame's typing.
    _frameFirstPress = _pendingFirstPress.value_or(EndOfTyping());
    _pendingFirstPress.reset();
}

InputDevice& InputDevices::AcquireVirtual(DeviceLayout layout) {
    // A further acquire of the same layout returns the same device and only raises its count.
    for (VirtualCount& entry : _virtual) {
        if (entry.Layout == layout) {
            ++entry.Count;
            return *entry.Device;
        }
    }
    const std::string name = fmt::format("On-screen {}", LayoutName(layout));
    InputDevice& made = Attach(std::make_unique<InputDevice>(layout, _nextVirtualId--, name, true));
    _virtual.push_back({layout, 1, &made});
    return made;
}

void InputDevices::ReleaseVirtual(DeviceLayout layout) {
    const auto entry =
        std::find_if(_virtual.begin(), _virtual.end(), [&](const VirtualCount& v) { return v.Layout == layout; });
    if (entry == _virtual.end()) return;
    // Two acquires need two releases before the device goes.
    if (--entry->Count > 0) return;
    // Copied out because erasing the entry invalidates the iterator. The entry goes first, so a
    // listener that acquires this layout during the detach gets a new device and not the one being
    // removed.
    InputDevice* device = entry->Device;
    _virtual.erase(entry);
    Detach(*device);
}

}  // namespace Mitosa
