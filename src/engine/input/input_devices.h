// What the platform reports of keyboards, mice, touches and gamepads, and the state of each device in this frame.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/input/input_device.h"

namespace Mitosa {

enum class DeviceChange : std::uint8_t { Added, Removed };

/// One key press as text editing sees it, auto-repeats included, with the modifiers held when it came: a quick
/// Ctrl+A whose keys all go up within one frame is still a Ctrl+A.
struct KeyPress {
    Key Pressed;
    bool IsRepeat;
    bool Control = false;
    bool Shift = false;
    /// How much of the frame's text had been typed before this key went down, so that a reader can keep the
    /// order of "Ctrl+A, then typing" when both arrive within one frame.
    std::size_t TextBefore = 0;
};

/// Where something happened within a frame's typing: how much of the frame's text, and how many of its key
/// presses, had come before. What was typed before a press belongs to what was selected then, the rest to what
/// the press selects.
struct TypingMark {
    std::size_t TextBefore = 0;
    std::size_t KeysBefore = 0;
};

/// A stretch of one frame's typing, in the order it came.
struct Typing {
    /// The whole of the frame's text, from which a key's `TextBefore` counts; the stretch's own text runs from
    /// `TextFrom` to `TextTo`.
    std::string_view FrameText;
    std::size_t TextFrom = 0;
    std::size_t TextTo = 0;
    std::span<const KeyPress> Keys;
};

/// The feed from the platform and the devices it keeps. The platform calls the feed functions on the main thread
/// whenever it has events, between frames; the input step calls `Latch` at the start of each frame, and from then
/// on everything in that frame reads the same state. A keyboard, a mouse and a touchscreen are always there;
/// gamepads come and go. Positions are screen pixels from the lower left corner, y up.
class InputDevices {
public:
    InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    /// The running engine's devices.
    static InputDevices& Current();

    // The feed.
    /// A repeat changes no state; it reaches `KeyPressesThisFrame` for text editing.
    void KeyDown(Key key, bool isRepeat = false);
    void KeyUp(Key key);
    /// UTF-8 text typed, after the platform's composition.
    void TextInput(std::string_view text);
    void MouseMoved(Vector2 position);
    void MouseButtonDown(MouseButton button);
    void MouseButtonUp(MouseButton button);
    /// Wheel steps, up and right positive.
    void MouseWheel(Vector2 steps);
    /// `finger` is the platform's number for a contact; it gets the lowest free touch slot.
    void TouchDown(std::int64_t finger, Vector2 position);
    void TouchMoved(std::int64_t finger, Vector2 position);
    void TouchUp(std::int64_t finger, Vector2 position);
    void GamepadAdded(int id, std::string name);
    void GamepadRemoved(int id);
    void GamepadButtonDown(int id, GamepadButton button);
    void GamepadButtonUp(int id, GamepadButton button);
    /// A raw reading: sticks get a dead zone here, so that a resting stick reads zero.
    void GamepadAxisMoved(int id, GamepadAxis axis, float value);
    /// Lets go of every key, button and touch, for when the window loses focus.
    void ReleaseAll();

    /// Makes what was fed since the last call the state of this frame.
    void Latch();

    // The state of this frame.
    InputDevice& Keyboard() { return *_keyboard; }
    InputDevice& Mouse() { return *_mouse; }
    InputDevice& Touchscreen() { return *_touchscreen; }
    /// The keyboard, the mouse and the touchscreen, then gamepads and virtual devices in the order they came.
    const std::vector<std::unique_ptr<InputDevice>>& Devices() const { return _devices; }
    InputDevice* FindGamepad(int id);

    bool IsKeyDown(Key key) const { return _keyboard->Key(key).IsPressed(); }
    bool WasKeyPressedThisFrame(Key key) const { return _keyboard->Key(key).WasPressedThisFrame(); }
    bool WasKeyReleasedThisFrame(Key key) const { return _keyboard->Key(key).WasReleasedThisFrame(); }
    Vector2 MousePosition() const { return _mouse->Position().ReadVector2(); }
    /// Whether the platform has ever reported the mouse: moved, pressed or scrolled. Until then there is no
    /// pointer on the screen, as when running without a window.
    bool MouseReported() const { return _mouseReported; }
    /// Text typed before this frame, in order.
    std::string_view TextThisFrame() const { return _frameText; }
    const std::vector<KeyPress>& KeyPressesThisFrame() const { return _framePresses; }
    /// Where this frame's first press of the left mouse button or of a finger came in its typing; after all of it
    /// when there was none.
    TypingMark FirstPressMark() const { return _frameFirstPress; }
    TypingMark EndOfTyping() const { return {_frameText.size(), _framePresses.size()}; }
    /// This frame's typing from one mark up to another.
    Typing TypingBetween(TypingMark from, TypingMark to) const;
    /// The slot of a finger that is down, or -1.
    int TouchSlot(std::int64_t finger) const;
    /// The mouse or the touchscreen, whichever was used last: "<Pointer>" paths read it.
    InputDevice& LastPointer() { return *_lastPointer; }

    /// A virtual device for on-screen controls: made on the first acquire, removed on the last release.
    InputDevice& AcquireVirtual(DeviceLayout layout);
    void ReleaseVirtual(DeviceLayout layout);

    /// Changes whenever a device comes or goes, or the last-used pointer changes, so that bindings find their
    /// controls again.
    std::uint64_t Generation() const { return _generation; }
    /// Raised as a device is added, and just before one is removed.
    Event<InputDevice&, DeviceChange> DeviceChanged;

private:
    struct TouchSlotState {
        std::int64_t Finger = 0;
        bool Down = false;
        /// Lifted in this frame: the slot waits for the latch, so that the frame still sees the release.
        bool Lifting = false;
    };
    struct VirtualCount {
        DeviceLayout Layout;
        int Count;
        InputDevice* Device;
    };

    InputDevice& Attach(std::unique_ptr<InputDevice> device);
    void Detach(InputDevice& device);
    void UsePointer(InputDevice& device);
    void MovePointer(InputDevice& device, int touch, Vector2 position);
    void WriteStick(InputDevice& pad, int side);

    std::vector<std::unique_ptr<InputDevice>> _devices;
    InputDevice* _keyboard;
    InputDevice* _mouse;
    InputDevice* _touchscreen;
    struct RawSticks {
        int Id;
        Vector2 Sides[2];
    };
    std::vector<RawSticks> _rawSticks;
    std::vector<VirtualCount> _virtual;
    int _nextVirtualId = -1;
    InputDevice* _lastPointer;
    bool _mouseSeen = false;
    bool _mouseReported = false;
    TouchSlotState _touches[kMaxTouches];
    std::string _pendingText, _frameText;
    void HoldModifier(Key key, bool down);

    std::vector<KeyPress> _pendingPresses, _framePresses;
    std::optional<TypingMark> _pendingFirstPress;
    TypingMark _frameFirstPress;
    void MarkPress();
    /// Ctrl and Shift keys down as the feed has told, left and right apart.
    bool _control[2] = {false, false};
    bool _shift[2] = {false, false};
    std::uint64_t _generation = 1;
};

}  // namespace Mitosa
