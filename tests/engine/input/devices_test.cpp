/*
 * Feeds raw events to the input devices and checks what they report after a frame. The tests queue
 * events through Feed(), let Frame() step the engine on its virtual clock, and then read the
 * state. That order matters, because key, pointer and text state changes at the input step and not
 * when the event is fed. Press and release edges, motion, scroll and text last for one frame,
 * while held keys and positions carry over. Gamepads are the exception: adding or removing one
 * takes effect at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "input_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using Devices = InputTest;

TEST_F(Devices, AFrameSeesWhatWasFedBeforeItAndKeepsItForTheWholeFrame) {
    Feed().KeyDown(Key::W);
    EXPECT_FALSE(Feed().IsKeyDown(Key::W)) << "nothing shows before the input step";
    Frame();
    EXPECT_TRUE(Feed().IsKeyDown(Key::W));
    EXPECT_TRUE(Feed().WasKeyPressedThisFrame(Key::W));
    // Nothing is fed before this frame, so the held state must carry over by itself while the
    // press edge ends.
    Frame();
    EXPECT_TRUE(Feed().IsKeyDown(Key::W));
    EXPECT_FALSE(Feed().WasKeyPressedThisFrame(Key::W));
    Feed().KeyUp(Key::W);
    Frame();
    EXPECT_FALSE(Feed().IsKeyDown(Key::W));
    EXPECT_TRUE(Feed().WasKeyReleasedThisFrame(Key::W));

    // A tap between two frames is still a press and a release.
    Feed().KeyDown(Key::Space);
    // The key is up before and after the frame, so comparing the state at two frame ends would
    // miss the tap. The edges have to come from the events themselves.
    Feed().KeyUp(Key::Space);
    Frame();
    EXPECT_FALSE(Feed().IsKeyDown(Key::Space));
    EXPECT_TRUE(Feed().WasKeyPressedThisFrame(Key::Space));
    EXPECT_TRUE(Feed().WasKeyReleasedThisFrame(Key::Space));
}

TEST_F(Devices, PointerMotionIsSummedPerFrameAndStartsFromTheFirstReport) {
    InputDevice& mouse = Feed().Mouse();
    Feed().MouseMoved({100, 100});
    Frame();
    EXPECT_EQ(mouse.Delta().ReadVector2(), Vector2(0, 0)) << "the first report is no motion";
    Feed().MouseMoved({110, 100});
    // From (100, 100) the two reports add (10, 0) and (5, -10), which makes a delta of (15, -10),
    // while the position is simply the last report. The wheel is summed too: 1 + 2 = 3.
    Feed().MouseMoved({115, 90});
    Feed().MouseWheel({0, 1});
    Feed().MouseWheel({0, 2});
    Frame();
    EXPECT_EQ(Feed().MousePosition(), Vector2(115, 90));
    EXPECT_EQ(mouse.Delta().ReadVector2(), Vector2(15, -10));
    EXPECT_EQ(mouse.Scroll().ReadVector2(), Vector2(0, 3));
    EXPECT_FALSE(mouse.Position().IsPressed()) << "a position is never a press";
    Frame();
    EXPECT_EQ(mouse.Delta().ReadVector2(), Vector2(0, 0));
    EXPECT_EQ(mouse.Scroll().ReadVector2(), Vector2(0, 0));
    EXPECT_EQ(Feed().MousePosition(), Vector2(115, 90));
}

TEST_F(Devices, FingersTakeTheLowestFreeSlotOnceTheFrameHasSeenTheLastOneLift) {
    InputDevice& screen = Feed().Touchscreen();
    // The feed speaks of fingers by id and the controls by slot. Ids can be any numbers; slots are
    // handed out from 0 in the order of arrival.
    Feed().TouchDown(501, {10, 10});
    Feed().TouchDown(502, {20, 20});
    Frame();
    EXPECT_EQ(Feed().TouchSlot(501), 0);
    EXPECT_EQ(Feed().TouchSlot(502), 1);
    EXPECT_TRUE(screen.Press(1).IsPressed());

    Feed().TouchUp(501, {12, 10});
    Feed().TouchDown(503, {30, 30});  // the lifted slot is not free until a frame has seen the release
    Frame();
    // Slot 1 is held and slot 0 still has its release to show, so 2 is the lowest free slot.
    // Giving 503 slot 0 would mix its press with the release checked next.
    EXPECT_EQ(Feed().TouchSlot(503), 2);
    EXPECT_TRUE(screen.Press(0).WasReleasedThisFrame());
    // The lift carries a position of its own, and that last bit of motion still counts: (12, 10) -
    // (10, 10) = (2, 0).
    EXPECT_EQ(screen.Position(0).ReadVector2(), Vector2(12, 10));
    EXPECT_EQ(screen.Delta(0).ReadVector2(), Vector2(2, 0));

    // The frame above has shown the release, so slot 0 is free again. Its last position was (12,
    // 10), and without a fresh start the delta would be (28, 30).
    Feed().TouchDown(504, {40, 40});
    Frame();
    EXPECT_EQ(Feed().TouchSlot(504), 0);
    EXPECT_EQ(screen.Delta(0).ReadVector2(), Vector2(0, 0)) << "a new contact does not move from the old one";

    // Fingers 504, 502 and 503 still hold slots 0, 1 and 2, so the last three of these find no
    // slot.
    for (int finger = 0; finger < kMaxTouches; ++finger) Feed().TouchDown(finger, {1, 1});
    EXPECT_EQ(Feed().TouchSlot(kMaxTouches - 1), -1) << "fingers beyond the slots are ignored";
    Feed().TouchMoved(kMaxTouches - 1, {5, 5});
    Feed().TouchUp(kMaxTouches - 1, {5, 5});
}

TEST_F(Devices, GamepadsComeAndGoWithDeadZonesOnTheirSticks) {
    std::vector<std::string> changes;
    Feed().DeviceChanged.Subscribe([&](InputDevice& device, DeviceChange change) {
        changes.push_back(fmt::format("{} {}", device.Name(), change == DeviceChange::Added ? "added" : "removed"));
    });
    Feed().GamepadAdded(7, "Pad");
    ExpectLog("Gamepad 7 was reported twice");
    Feed().GamepadAdded(7, "Pad again");
    InputDevice* pad = Feed().FindGamepad(7);
    ASSERT_NE(pad, nullptr);

    // 0.1 lies inside the dead zone and reads as exactly zero, while the full push below still
    // reads 1.
    Feed().GamepadAxisMoved(7, GamepadAxis::LeftX, 0.1f);
    Frame();
    EXPECT_EQ(pad->Stick(0).ReadVector2(), Vector2(0, 0)) << "a resting stick reads zero";
    Feed().GamepadAxisMoved(7, GamepadAxis::LeftX, 1.0f);
    // Trigger values are clamped: 2.0 is fed and 1.0 is read.
    Feed().GamepadAxisMoved(7, GamepadAxis::RightTrigger, 2.0f);
    Feed().GamepadButtonDown(7, GamepadButton::South);
    Frame();
    EXPECT_EQ(pad->Stick(0).ReadVector2(), Vector2(1, 0));
    EXPECT_FLOAT_EQ(pad->Trigger(1).ReadFloat(), 1.0f);
    EXPECT_TRUE(pad->Button(GamepadButton::South).IsPressed());

    // The generation must differ after a removal, so that whoever remembers an earlier value can
    // tell that the devices have changed.
    const std::uint64_t before = Feed().Generation();
    Feed().GamepadRemoved(7);
    // The second removal is ignored without a notification: the list below holds "Pad removed"
    // once.
    Feed().GamepadRemoved(7);
    Feed().GamepadAxisMoved(7, GamepadAxis::LeftX, 1.0f);  // late events of a removed pad go nowhere
    EXPECT_EQ(Feed().FindGamepad(7), nullptr);
    EXPECT_NE(Feed().Generation(), before);
    EXPECT_THAT(changes, testing::ElementsAre("Pad added", "Pad removed"));
}

TEST_F(Devices, TextAndKeyRepeatsAreKeptForOneFrame) {
    Feed().KeyDown(Key::Backspace);
    // The flag marks a repeat of a key already held. Both entries are kept in the order fed, so
    // the repeat is at index 1.
    Feed().KeyDown(Key::Backspace, true);
    Feed().TextInput("При");
    Feed().TextInput("вет");
    Frame();
    EXPECT_EQ(Feed().TextThisFrame(), "Привет");
    ASSERT_EQ(Feed().KeyPressesThisFrame().size(), 2u);
    EXPECT_TRUE(Feed().KeyPressesThisFrame()[1].IsRepeat);
    Frame();
    EXPECT_EQ(Feed().TextThisFrame(), "");
    EXPECT_TRUE(Feed().KeyPressesThisFrame().empty());
    EXPECT_TRUE(Feed().IsKeyDown(Key::Backspace)) << "a repeat changes no state";
}

TEST_F(Devices, LosingFocusLetsGoOfEverythingButLeavesThePointerWhereItWas) {
    Feed().MouseMoved({50, 60});
    Feed().KeyDown(Key::A);
    Feed().MouseButtonDown(MouseButton::Right);
    Feed().TouchDown(1, {5, 5});
    Frame();
    // The release shows with the next frame as an ordinary release edge, so code that waits for a
    // key to come up is not left hanging when focus goes.
    Feed().ReleaseAll();
    Frame();
    EXPECT_FALSE(Feed().IsKeyDown(Key::A));
    EXPECT_TRUE(Feed().WasKeyReleasedThisFrame(Key::A));
    EXPECT_FALSE(Feed().Mouse().Button(MouseButton::Right).IsPressed());
    EXPECT_FALSE(Feed().Touchscreen().Press(0).IsPressed());
    EXPECT_EQ(Feed().TouchSlot(1), -1);
    EXPECT_EQ(Feed().MousePosition(), Vector2(50, 60));
}

}  // namespace
}  // namespace Mitosa::Testing
