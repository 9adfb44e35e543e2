// The kinds of input device and the names of their controls, as control paths write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Mitosa {

enum class DeviceLayout : std::uint8_t { Keyboard, Mouse, Touchscreen, Gamepad };

/// Keys by where they sit on a US layout, whatever the letters printed on them.
// clang-format off
enum class Key : std::uint8_t {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt, LeftMeta, RightMeta,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, Backquote,
    Count
};
// clang-format on

enum class MouseButton : std::uint8_t { Left, Right, Middle, Back, Forward, Count };

/// Face buttons by compass point, so that every maker's pad reads the same.
// clang-format off
enum class GamepadButton : std::uint8_t {
    South, East, West, North,
    LeftShoulder, RightShoulder, Start, Select, LeftStickPress, RightStickPress,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
// clang-format on

/// Sticks from -1 to 1 with up and right positive; triggers from 0 to 1.
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// Touches tracked at once; further fingers are ignored until one lifts.
inline constexpr int kMaxTouches = 10;

/// "Keyboard", "Mouse", "Touchscreen", "Gamepad".
std::string_view LayoutName(DeviceLayout layout);
std::optional<DeviceLayout> LayoutFromName(std::string_view name);
/// Whether a path written for `pathLayout` reaches devices of `layout`: "Pointer" reaches mice and touchscreens.
bool LayoutMatches(std::string_view pathLayout, DeviceLayout layout);
/// Whether any device could have a control of that name, aliases included.
bool LayoutHasControl(std::string_view pathLayout, std::string_view control);

/// The names used in control paths: "w", "space", "upArrow", "leftButton", "buttonSouth", "dpad/up".
std::string_view KeyName(Key key);
std::string_view MouseButtonName(MouseButton button);
std::string_view GamepadButtonName(GamepadButton button);

}  // namespace Mitosa

namespace Mitosa {

/// "<Gamepad>/leftStick" split into its layout, "Gamepad", and its control, "leftStick".
struct ControlPath {
    std::string_view Layout;
    std::string_view Control;
};

/// Null when the text is not of the form "<Layout>/control".
std::optional<ControlPath> ParseControlPath(std::string_view path);

}  // namespace Mitosa
