/*
 * Holds the control names of each device layout and answers questions about them. Enum values
 * index the name tables directly, so a table and its enum must keep the same order. MakeControls
 * builds the control list of a layout from those names, and LayoutControls keeps the lists for the
 * life of the program. A path is first split by ParseControlPath; LayoutHasControl then matches
 * its layout, resolves aliases and searches the list.
 */
#include "engine/input/device_layout.h"

#include <fmt/format.h>

#include <array>

#include "engine/input/layout_controls.h"

namespace Mitosa {
namespace {

// In the order of Key: Key::Digit0 is 26 and finds "digit0" after the 26 letters. A surplus name
// fails to compile, but a missing one leaves an empty name at the end, so a new key needs its name
// at the same position.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "a",          "b",         "c",          "d",           "e",
    "f",          "g",         "h",          "i",           "j",
    "k",          "l",         "m",          "n",           "o",
    "p",          "q",         "r",          "s",           "t",
    "u",          "v",         "w",          "x",           "y",
    "z",          "digit0",    "digit1",     "digit2",      "digit3",
    "digit4",     "digit5",    "digit6",     "digit7",      "digit8",
    "digit9",     "space",     "enter",      "escape",      "tab",
    "backspace",  "delete",    "insert",     "home",        "end",
    "pageUp",     "pageDown",  "upArrow",    "downArrow",   "leftArrow",
    "rightArrow", "leftShift", "rightShift", "leftCtrl",    "rightCtrl",
    "leftAlt",    "rightAlt",  "leftMeta",   "rightMeta",   "f1",
    "f2",         "f3",        "f4",         "f5",          "f6",
    "f7",         "f8",        "f9",         "f10",         "f11",
    "f12",        "minus",     "equals",     "leftBracket", "rightBracket",
    "semicolon",  "quote",     "comma",      "period",      "slash",
    "backslash",  "backquote"};

// The first entry is also what the mouse alias "press" resolves to.
constexpr std::array<std::string_view, static_cast<std::size_t>(MouseButton::Count)> kMouseButtonNames = {
    "leftButton", "rightButton", "middleButton", "backButton", "forwardButton"};

// The slash in the "dpad/" names is part of the control name; a path is split only at its first
// ">/".
constexpr std::array<std::string_view, static_cast<std::size_t>(GamepadButton::Count)> kGamepadButtonNames = {
    "buttonSouth", "buttonEast",     "buttonWest",      "buttonNorth", "leftShoulder", "rightShoulder", "start",
    "select",      "leftStickPress", "rightStickPress", "dpad/up",     "dpad/down",    "dpad/left",     "dpad/right"};

constexpr std::array<std::string_view, 4> kLayoutNames = {"Keyboard", "Mouse", "Touchscreen", "Gamepad"};
// Kept out of kLayoutNames because it stands for two layouts, so LayoutFromName does not recognise
// it.
constexpr std::string_view kPointer = "Pointer";

// Buttons come first in enum order, so for keyboard, mouse and gamepad a button's enum value is
// also its index in the list. The mouse's position, delta and scroll follow at 5, 6 and 7, the
// gamepad's sticks and triggers at 14 to 17.
std::vector<ControlSpec> MakeControls(DeviceLayout layout) {
    std::vector<ControlSpec> made;
    switch (layout) {
        case DeviceLayout::Keyboard:
            for (const std::string_view name : kKeyNames) made.push_back({std::string(name), ControlKind::Button});
            break;
        case DeviceLayout::Mouse:
            for (const std::string_view name : kMouseButtonNames) {
                made.push_back({std::string(name), ControlKind::Button});
            }
            made.push_back({"position", ControlKind::Vector2, ControlRole::Position});
            made.push_back({"delta", ControlKind::Vector2, ControlRole::Motion});
            made.push_back({"scroll", ControlKind::Vector2, ControlRole::Motion});
            break;
        case DeviceLayout::Touchscreen:
            // Three controls for each touch, so touch n starts at index 3n: "touch2/position" is
            // at 7.
            for (int touch = 0; touch < kMaxTouches; ++touch) {
                made.push_back({fmt::format("touch{}/press", touch), ControlKind::Button});
                made.push_back({fmt::format("touch{}/position", touch), ControlKind::Vector2, ControlRole::Position});
                made.push_back({fmt::format("touch{}/delta", touch), ControlKind::Vector2, ControlRole::Motion});
            }
            break;
        case DeviceLayout::Gamepad:
            for (const std::string_view name : kGamepadButtonNames) {
                made.push_back({std::string(name), ControlKind::Button});
            }
            made.push_back({"leftStick", ControlKind::Vector2});
            made.push_back({"rightStick", ControlKind::Vector2});
            made.push_back({"leftTrigger", ControlKind::Axis});
            made.push_back({"rightTrigger", ControlKind::Axis});
            break;
    }
    return made;
}

}  // namespace

const std::vector<ControlSpec>& LayoutControls(DeviceLayout layout) {
    // Constant tables, the same for every engine.
    static const std::array<std::vector<ControlSpec>, 4> tables = {
        MakeControls(DeviceLayout::Keyboard), MakeControls(DeviceLayout::Mouse),
        MakeControls(DeviceLayout::Touchscreen), MakeControls(DeviceLayout::Gamepad)};
    return tables.at(static_cast<std::size_t>(layout));
}

// Gives back either a constant name or `control` itself, so the result may live no longer than the
// caller's text. Names without an alias pass through unchecked.
std::string_view ResolveAlias(DeviceLayout layout, std::string_view control) {
    if (layout == DeviceLayout::Mouse && control == "press") return kMouseButtonNames[0];
    if (layout == DeviceLayout::Touchscreen) {
        if (control == "press") return "touch0/press";
        if (control == "position") return "touch0/position";
        if (control == "delta") return "touch0/delta";
    }
    return control;
}

std::string_view LayoutName(DeviceLayout layout) {
    return kLayoutNames.at(static_cast<std::size_t>(layout));
}

// The match is exact, including case: "mouse" finds nothing.
std::optional<DeviceLayout> LayoutFromName(std::string_view name) {
    for (std::size_t i = 0; i < kLayoutNames.size(); ++i) {
        if (kLayoutNames[i] == name) return static_cast<DeviceLayout>(i);
    }
    return std::nullopt;
}

bool LayoutMatches(std::string_view pathLayout, DeviceLayout layout) {
    if (pathLayout == kPointer) return layout == DeviceLayout::Mouse || layout == DeviceLayout::Touchscreen;
    return pathLayout == LayoutName(layout);
}

// One matching layout is enough: "Pointer" with "scroll" is true because the mouse has it, though
// touchscreens do not. The alias is resolved for each layout in turn, so "press" becomes
// "leftButton" for one and "touch0/press" for the other. An unknown layout matches nothing and
// gives false.
bool LayoutHasControl(std::string_view pathLayout, std::string_view control) {
    for (std::size_t i = 0; i < kLayoutNames.size(); ++i) {
        const auto layout = static_cast<DeviceLayout>(i);
        if (!LayoutMatches(pathLayout, layout)) continue;
        const std::string_view name = ResolveAlias(layout, control);
        for (const ControlSpec& candidate : LayoutControls(layout)) {
            if (candidate.Name == name) return true;
        }
    }
    return false;
}

// Key::Count is not a key: `at` throws for it, as the button lookups below do for their own Count.
std::string_view KeyName(Key key) {
    return kKeyNames.at(static_cast<std::size_t>(key));
}

std::string_view MouseButtonName(MouseButton button) {
    return kMouseButtonNames.at(static_cast<std::size_t>(button));
}

std::string_view GamepadButtonName(GamepadButton button) {
    return kGamepadButtonNames.at(static_cast<std::size_t>(button));
}

}  // namespace Mitosa

namespace Mitosa {

// Both parts are views into `path`, which has to outlive them. Only the form is checked, not
// whether the layout or control exists.
std::optional<ControlPath> ParseControlPath(std::string_view path) {
    if (!path.starts_with('<')) return std::nullopt;
    const auto close = path.find(">/");
    // In "<Gamepad>/leftStick" the close is at 8, so the layout is the 7 characters from 1 and the
    // control starts at 10. A close at 1, as in "<>/press", means an empty layout and is refused.
    if (close == std::string_view::npos || close < 2) return std::nullopt;
    const std::string_view control = path.substr(close + 2);
    if (control.empty()) return std::nullopt;
    return ControlPath{path.substr(1, close - 1), control};
}

}  // namespace Mitosa
