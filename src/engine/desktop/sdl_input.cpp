/*
 * Turns SDL events into calls on the engine's `InputDevices`. `Handle` takes one event at a time:
 * helper functions translate SDL's keys, buttons and axes, and codes without a counterpart are
 * dropped. Mouse and touch positions become window pixels with y upwards, using the sizes last
 * given to `SetWindowSize`, so that has to be kept up to date as the window changes. Gamepads are
 * opened when they are plugged in and stay in `_pads` until they are unplugged or the object ends.
 * The clipboard class at the end is independent of all this.
 */
#include "engine/desktop/sdl_input.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/input/input_devices.h"

namespace Mitosa {
namespace {

// Scancodes name the place of a key, not its letter, so on a French keyboard the key marked A
// arrives as Q. The ranges are mapped by offset, which needs A to Z, Digit1 to Digit9 and F1 to
// F12 to stand in the same unbroken order in `Key`: the code for C is two past A and gives
// `Key::A` plus 2.
std::optional<Key> KeyOf(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    // The system counts the digit row from 1 to 9, then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
        // Only 1 to 9 go by offset; 0 is matched by name below, so it does not matter where
        // `Digit0` stands in `Key`.
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    }
    // SDL numbers F13 and above in a separate range, so they are not covered here and give
    // nothing.
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Digit0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        // Both Enter keys become one, so the game cannot tell the keypad's from the main one.
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightCtrl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        // SDL's GUI keys are the Windows or Command keys.
        case SDL_SCANCODE_LGUI:
            return Key::LeftMeta;
        case SDL_SCANCODE_RGUI:
            return Key::RightMeta;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET:
            return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return Key::RightBracket;
        case SDL_SCANCODE_SEMICOLON:
            return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return Key::Quote;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_SLASH:
            return Key::Slash;
        case SDL_SCANCODE_BACKSLASH:
            return Key::Backslash;
        case SDL_SCANCODE_GRAVE:
            return Key::Backquote;
        default:
            // `Handle` ignores a key without a value, so it never reaches the devices; text typed
            // with it still arrives as a text event.
            return std::nullopt;
    }
}

std::optional<MouseButton> MouseButtonOf(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        // The two extra buttons are the side buttons, commonly used for back and forward.
        case SDL_BUTTON_X1:
            return MouseButton::Back;
        case SDL_BUTTON_X2:
            return MouseButton::Forward;
        default:
            return std::nullopt;
    }
}

// The face buttons are named by their place, following the Xbox layout of SDL's names: A is the
// lowest, B the right one, X the left one and Y the top one.
std::optional<GamepadButton> GamepadButtonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Select;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStickPress;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStickPress;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            // Other buttons, such as the guide button, are ignored.
            return std::nullopt;
    }
}

/// The system's axes run from -32768 to 32767 with y down; triggers from 0 to 32767.
std::optional<std::pair<GamepadAxis, float>> AxisOf(Uint8 axis, Sint16 raw) {
    // The negative side has one step more than the positive: -32768 / 32767 is just below -1 and
    // is clamped to -1, while 16384 gives about 0.5.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return std::pair{GamepadAxis::LeftX, value};
        case SDL_CONTROLLER_AXIS_LEFTY:
            // The sign turns so that up is positive: a stick pushed fully up reports -32768 and
            // comes out as 1.
            return std::pair{GamepadAxis::LeftY, -value};
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return std::pair{GamepadAxis::RightX, value};
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return std::pair{GamepadAxis::RightY, -value};
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            // A trigger runs from 0 at rest to 1 when fully pulled; a negative reading counts as
            // rest.
            return std::pair{GamepadAxis::LeftTrigger, std::max(value, 0.0f)};
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return std::pair{GamepadAxis::RightTrigger, std::max(value, 0.0f)};
        default:
            return std::nullopt;
    }
}

}  // namespace

// The devices are only referred to and must outlive this object.
SdlInput::SdlInput(InputDevices& devices) : _devices(devices) {}

SdlInput::~SdlInput() {
    // Closes the pads that are still plugged in. This has to happen before SDL's controller
    // subsystem shuts down, since the handles are not valid after that.
    for (const Pad& pad : _pads) SDL_GameControllerClose(pad.Controller);
}

// Sizes below 1 are raised to 1, because `FromPoints` divides by the size in points and a window
// may report 0.
void SdlInput::SetWindowSize(Vector2Int points, Vector2Int pixels) {
    _points = Vector2(std::max(points.x, 1), std::max(points.y, 1));
    _pixels = Vector2(std::max(pixels.x, 1), std::max(pixels.y, 1));
}

// Mouse events count in points from the top left. With a window of 800 by 600 points and 1600 by
// 1200 pixels the density is 2, so (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vector2 SdlInput::FromPoints(float x, float y) const {
    const Vector2 density = _pixels / _points;
    return {x * density.x, _pixels.y - y * density.y};
}

// Touch events give fractions of the window from 0 to 1, so no density is needed: in 1600 by 1200
// pixels, (0.25, 0.1) becomes (400, 1080).
Vector2 SdlInput::FromUnit(float x, float y) const {
    return {x * _pixels.x, (1.0f - y) * _pixels.y};
}

void SdlInput::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (const std::optional<Key> key = KeyOf(event.key.keysym.scancode)) {
                // The system repeats a held key as further key-down events; the flag lets the
                // devices tell these from a new press.
                _devices.KeyDown(*key, event.key.repeat != 0);
            }
            break;
        case SDL_KEYUP:
            if (const std::optional<Key> key = KeyOf(event.key.keysym.scancode)) _devices.KeyUp(*key);
            break;
        case SDL_TEXTINPUT:
            // Typed text comes as UTF-8 apart from the key events, with the layout and any input
            // method already applied.
            _devices.TextInput(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            // SDL can also report touches as events of a made-up mouse. They are skipped here and
            // for buttons and the wheel, as the finger events already carry them; otherwise one
            // touch would count twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            _devices.MouseMoved(FromPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const std::optional<MouseButton> button = MouseButtonOf(event.button.button);
            if (!button) break;
            // The press happens where the button went down, even if no motion came before it.
            _devices.MouseMoved(FromPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                _devices.MouseButtonDown(*button);
            } else {
                _devices.MouseButtonUp(*button);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            // With reversed ("natural") scrolling the system flips the values; multiplying by -1
            // undoes that, so a flipped 1 becomes -1.
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            _devices.MouseWheel(Vector2(event.wheel.preciseX, event.wheel.preciseY) * sign);
            break;
        }
        case SDL_FINGERDOWN:
            // The finger's id ties its later moves and its release to this touch, so that several
            // fingers can be followed at once.
            _devices.TouchDown(event.tfinger.fingerId, FromUnit(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            _devices.TouchMoved(event.tfinger.fingerId, FromUnit(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            _devices.TouchUp(event.tfinger.fingerId, FromUnit(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_CONTROLLERDEVICEADDED: {
            // In this event `which` is a device index, good only for opening. The removal, button
            // and axis events carry the instance id instead, so that is read from the opened pad
            // and kept.
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                Log::Warning("A gamepad was plugged in but cannot be used: {}", SDL_GetError());
                break;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            // SDL counts how often a pad is opened. Closing the second handle only takes back the
            // second opening, and the pad in the list stays usable.
            if (std::ranges::any_of(_pads, [&](const Pad& pad) { return pad.Id == id; })) {
                // Pads present at start are reported once more when the subsystem starts.
                SDL_GameControllerClose(controller);
                break;
            }
            _pads.push_back({id, controller});
            const char* name = SDL_GameControllerName(controller);
            // SDL may have no name for a pad, in which case the devices get a general one.
            _devices.GamepadAdded(id, name ? name : "Gamepad");
            Log::Info("Gamepad {} plugged in", name ? name : "");
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto pad = std::ranges::find_if(_pads, [&](const Pad& p) { return p.Id == event.cdevice.which; });
            // A pad that was never opened successfully is not in the list, and its removal is
            // ignored.
            if (pad == _pads.end()) break;
            // The entry goes last, because its id and its controller are still read through the
            // iterator.
            _devices.GamepadRemoved(pad->Id);
            SDL_GameControllerClose(pad->Controller);
            _pads.erase(pad);
            Log::Info("A gamepad was unplugged");
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const std::optional<GamepadButton> button = GamepadButtonOf(event.cbutton.button);
            if (!button) break;
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                _devices.GamepadButtonDown(event.cbutton.which, *button);
            } else {
                _devices.GamepadButtonUp(event.cbutton.which, *button);
            }
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // The value is already scaled and turned when it reaches the devices, so they need to
            // know nothing of SDL's ranges.
            if (const auto axis = AxisOf(event.caxis.axis, event.caxis.value)) {
                _devices.GamepadAxisMoved(event.caxis.which, axis->first, axis->second);
            }
            break;
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has the focus do not arrive here; without
            // this, a key held while switching away would seem to stay down.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _devices.ReleaseAll();
            break;
        default:
            break;
    }
}

// SDL hands over memory that the caller must give back with `SDL_free`, so the text is copied
// first. Null, for a failure, reads as empty text, and `SDL_free` accepts it.
std::string SdlClipboard::Text() const {
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void SdlClipboard::SetText(std::string_view text) {
    // A view need not end in a zero byte, which SDL's C interface requires, so the text goes
    // through a temporary string that lives until the call returns. A failure is only logged, and
    // the caller is not told.
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
        Log::Warning("Cannot copy to the clipboard: {}", SDL_GetError());
    }
}

}  // namespace Mitosa
