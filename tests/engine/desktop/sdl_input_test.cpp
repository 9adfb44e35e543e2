/*
 * Feeds SDL events to SdlInput and checks what InputDevices then reports. Key, mouse, touch and
 * stick state is read after a Latch(), which makes the events handled so far the state of the
 * frame, so the tests send, latch and then read. One fixture fills in the event structures by hand
 * and needs neither a window nor a running SDL subsystem. The other starts SDL's controller
 * subsystem, attaches a virtual pad and passes on what SDL itself queues. In both, SDL's downward
 * y axis has to come out pointing up.
 */
#include "engine/desktop/sdl_input.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/input_devices.h"

namespace Mitosa {
namespace {

/// A window of 640x360 points drawn on 1280x720 pixels, as on a high-density screen.
class SdlInputTest : public testing::Test {
protected:
    // The scale is 2 on both axes, so a position left in points would be off by half and show up
    // in the checks.
    SdlInputTest() { _input.SetWindowSize({640, 360}, {1280, 720}); }

    void Send(SDL_Event event) { _input.Handle(event); }

    // Like the other builders, starts from a zeroed event and sets only what matters. A which of 0
    // stands for an ordinary mouse here, as opposed to SDL_TOUCH_MOUSEID.
    static SDL_Event Motion(int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.which = which;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    // Only the scancode is filled in, so a lookup by keycode, which depends on the keyboard
    // layout, would find nothing.
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.scancode = code;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1, with y growing
    // downwards.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    // The value is SDL's raw range of -32768 to 32767 for sticks and 0 to 32767 for triggers; pad
    // is the id the gamepad was added under.
    static SDL_Event Axis(int pad, Uint8 axis, Sint16 value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = pad;
        event.caxis.axis = axis;
        event.caxis.value = value;
        return event;
    }

    InputDevices _devices;
    // Declared after the devices because it is constructed with a reference to them.
    SdlInput _input{_devices};
};

TEST_F(SdlInputTest, PlacesTheMouseInPixelsFromTheLowerLeftAndDropsWhatTouchesMadeUp) {
    Send(Motion(100, 60));
    _devices.Latch();
    // x is 100 * 2 = 200; y is 720 - 60 * 2 = 600, counted from the bottom.
    EXPECT_EQ(_devices.MousePosition(), Vector2(200, 600));

    // The press is where the button went down, with no motion before it.
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    _devices.Latch();
    EXPECT_EQ(_devices.MousePosition(), Vector2(20, 680));
    EXPECT_TRUE(_devices.Mouse().Button(MouseButton::Left).IsPressed());

    // SDL can make up mouse events from touches and marks them with this id. If they were let
    // through, a finger would count as a touch and as the mouse as well.
    Send(Motion(300, 300, SDL_TOUCH_MOUSEID));
    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 300, SDL_TOUCH_MOUSEID));
    _devices.Latch();
    EXPECT_EQ(_devices.MousePosition(), Vector2(20, 680));
    EXPECT_TRUE(_devices.Mouse().Button(MouseButton::Left).IsPressed());

    // The same release from the real mouse does count.
    Send(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 20));
    _devices.Latch();
    EXPECT_TRUE(_devices.Mouse().Button(MouseButton::Left).WasReleasedThisFrame());

    // A wheel whose system turns it around still reads up as positive.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // With the flipped direction the sign has to be turned back: -1 is read as +1.
    wheel.wheel.preciseY = -1.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Send(wheel);
    _devices.Latch();
    EXPECT_EQ(_devices.Mouse().Scroll().ReadVector2(), Vector2(0, 1));
}

TEST_F(SdlInputTest, ScalesTouchesFromTheWindowsUnitSquare) {
    Send(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f));
    _devices.Latch();
    // The finger id is SDL's own number; the touchscreen is read by slot. A negative slot means
    // the finger was not found, so the test stops before using it as an index.
    const int slot = _devices.TouchSlot(42);
    ASSERT_GE(slot, 0);
    // x is 0.25 * 1280 = 320; y is (1 - 0.75) * 720 = 180.
    EXPECT_EQ(_devices.Touchscreen().Position(slot).ReadVector2(), Vector2(320, 180));
    EXPECT_TRUE(_devices.Touchscreen().Press(slot).IsPressed());

    Send(Finger(SDL_FINGERMOTION, 42, 1.0f, 0.0f));
    _devices.Latch();
    // The top right corner gives the full size, so a position can equal the width or height and is
    // not limited to one less.
    EXPECT_EQ(_devices.Touchscreen().Position(slot).ReadVector2(), Vector2(1280, 720));
}

TEST_F(SdlInputTest, NamesKeysByWhereTheySitAndPassesTextAndRepeats) {
    // Takes both ends of the letters and of the digits. Zero has a row of its own because SDL
    // numbers it after 9, not before 1. Keypad Enter is expected to arrive as plain Enter.
    const struct {
        SDL_Scancode Code;
        Key Expected;
    } keys[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Digit1},
        {SDL_SCANCODE_9, Key::Digit9},
        {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_GRAVE, Key::Backquote},
        {SDL_SCANCODE_RGUI, Key::RightMeta},
    };
    for (const auto& [code, expected] : keys) {
        Send(KeyEvent(SDL_KEYDOWN, code));
        _devices.Latch();
        EXPECT_TRUE(_devices.WasKeyPressedThisFrame(expected)) << SDL_GetScancodeName(code);
        // Released before the next round, so that a later key is never checked while an earlier
        // one is held.
        Send(KeyEvent(SDL_KEYUP, code));
        _devices.Latch();
        EXPECT_FALSE(_devices.IsKeyDown(expected)) << SDL_GetScancodeName(code);
    }

    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE));
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, true));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Neither letter is ASCII, so the text has to pass through as whole UTF-8 sequences.
    std::strcpy(text.text.text, "Жé");
    Send(text);
    _devices.Latch();
    EXPECT_EQ(_devices.TextThisFrame(), "Жé");
    // A repeat is kept as a press of its own, after the first one, and is told apart by its flag.
    ASSERT_EQ(_devices.KeyPressesThisFrame().size(), 2u);
    EXPECT_TRUE(_devices.KeyPressesThisFrame()[1].IsRepeat);
}

// Once the focus is gone the releases go to another window and do not arrive here. Without this, W
// and the right button would stay down.
TEST_F(SdlInputTest, LetsGoOfEverythingWhenTheWindowLosesFocus) {
    Send(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    Send(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
    _devices.Latch();
    ASSERT_TRUE(_devices.IsKeyDown(Key::W));

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(lost);
    _devices.Latch();
    EXPECT_FALSE(_devices.IsKeyDown(Key::W));
    EXPECT_FALSE(_devices.Mouse().Button(MouseButton::Right).IsPressed());
}

TEST_F(SdlInputTest, ReadsSticksUpAsPositiveAndTriggersFromZeroToOne) {
    // Added straight to the devices, so no controller has to be opened; the events below reach it
    // through the same id, 7.
    _devices.GamepadAdded(7, "Pad");
    // The two ends of the range differ by one, yet -32768 and 32767 must both give exactly 1 in
    // size. The sign flips too, as SDL counts down as positive.
    Send(Axis(7, SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed fully up
    Send(Axis(7, SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    Send(Axis(7, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
    SDL_Event press{};
    press.type = SDL_CONTROLLERBUTTONDOWN;
    press.cbutton.which = 7;
    // Y is the upper of SDL's four face buttons, so it is read by its place, North.
    press.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    Send(press);
    _devices.Latch();

    InputDevice* pad = _devices.FindGamepad(7);
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->Stick(0).ReadVector2(), Vector2(0, 1));
    EXPECT_EQ(pad->Stick(1).ReadVector2(), Vector2(1, 0));
    EXPECT_FLOAT_EQ(pad->Trigger(1).ReadFloat(), 1.0f);
    EXPECT_TRUE(pad->Button(GamepadButton::North).IsPressed());
}

/// Plugs in a pad that exists only in the controller system, which reports it as a real one would.
class PluggedPadTest : public testing::Test {
protected:
    /// Outlives the input, which closes what it opened.
    struct ControllerSystem {
        // Remembers whether the start succeeded, because SDL counts starts and each successful one
        // needs exactly one quit.
        bool Started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        ~ControllerSystem() {
            if (Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
    };

    /// Hands every queued controller event to the input.
    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) _input.Handle(event);
    }

    // Members are destroyed in reverse order, so this has to stay above the input.
    ControllerSystem _system;
    InputDevices _devices;
    SdlInput _input{_devices};
};

TEST_F(PluggedPadTest, FollowsAPadThatIsPluggedInUsedAndUnplugged) {
    ASSERT_TRUE(_system.Started) << SDL_GetError();
    // Clears out what was queued at the start, such as real pads plugged into the machine, before
    // the virtual one arrives.
    Pump();
    // Returns a device index, which is only a place in SDL's current list. Events carry the
    // instance id instead, so that is fetched below for the lookups.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // This handle is the test's own, needed to set the virtual pad's state.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    const int id = SDL_JoystickInstanceID(stick);
    Pump();
    // The pad can be found as soon as its event is handled, without a latch.
    ASSERT_NE(_devices.FindGamepad(id), nullptr);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, 32767);  // pulled fully down
    // Setting a virtual button or axis only stores the value; the update turns it into events that
    // Pump() can fetch.
    SDL_JoystickUpdate();
    Pump();
    _devices.Latch();
    InputDevice* pad = _devices.FindGamepad(id);
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(pad->Button(GamepadButton::South).IsPressed());
    EXPECT_EQ(pad->Stick(0).ReadVector2(), Vector2(0, -1));

    SDL_JoystickClose(stick);
    // Takes the device index again, not the instance id.
    SDL_JoystickDetachVirtual(index);
    Pump();
    EXPECT_EQ(_devices.FindGamepad(id), nullptr);
}

}  // namespace
}  // namespace Mitosa
