/*
 * Feeds made-up keyboard, mouse, touch and gamepad events to the input system and checks which
 * callbacks the actions raise, and in what order. Events wait until Frame() runs, which updates
 * the enabled maps and notifies their listeners. A Recording keeps each notification as text, such
 * as "Shoot.Started", until Take() hands the list over and empties it, so every check sees only
 * what came after the last Take(). The fixture enables the battle set for each test; tests that
 * need another set or a composite of their own load it themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "game_sets.h"
#include "input_fixture.h"
#include "support/allocations.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The record a pointer action delivers, and the composite that builds it: the game's own custom composite.
struct PointerInput {
    bool HasContact = false;
    Vector2 Position{0.0f};
    Vector2 Delta{0.0f};
    // Compares every field exactly, so a change in any one of them makes a different record.
    bool operator==(const PointerInput&) const = default;
};

class PointerInputComposite : public IInputComposite {
public:
    std::span<const std::string_view> PartNames() const override { return kParts; }
    // Keeps nothing between calls: the record is built from the parts alone each time.
    InputValue Evaluate(const CompositeParts& parts) const override {
        return InputValue::Of(PointerInput{parts.IsPressed(0), parts.ReadVector2(1), parts.ReadVector2(2)});
    }

private:
    // The order gives the parts their numbers, which Evaluate() uses: contact is 0, position 1 and
    // delta 2. Reordering the names means changing the indices there too.
    static constexpr std::array<std::string_view, 3> kParts = {"contact", "position", "delta"};
};

class Actions : public InputTest {
protected:
    void SetUp() override {
        _battle = Load(kBattleSet);
        _map = &_battle->Map("Battle");
        // The listener is set before the map is enabled, so it hears the map from its first
        // update.
        _map->SetCallbacks(&_heard);
        _map->Enable();
    }

    InputAction& Action(std::string_view name) { return _map->Action(name); }

    std::unique_ptr<InputActionSet> _battle;
    // Points into _battle and must not be used once a test has destroyed the set.
    InputActionMap* _map = nullptr;
    Recording _heard;
};

TEST_F(Actions, AButtonStartsAndPerformsOnPressAndIsCanceledOnRelease) {
    InputAction& shoot = Action("Shoot");
    EXPECT_EQ(shoot.Phase(), InputActionPhase::Waiting);
    Feed().KeyDown(Key::Space);
    Frame();
    EXPECT_THAT(_heard.Take(), ElementsAre("Shoot.Started", "Shoot.Performed"));
    EXPECT_EQ(shoot.Phase(), InputActionPhase::Performed);
    EXPECT_TRUE(shoot.WasPerformedThisFrame());
    Frame(3);
    EXPECT_THAT(_heard.Take(), IsEmpty()) << "holding performs once";
    EXPECT_FALSE(shoot.WasPerformedThisFrame());
    Feed().KeyUp(Key::Space);
    Frame();
    EXPECT_THAT(_heard.Take(), ElementsAre("Shoot.Canceled"));
    EXPECT_EQ(shoot.Phase(), InputActionPhase::Waiting);

    // A tap that begins and ends between two frames.
    Feed().KeyDown(Key::Space);
    Feed().KeyUp(Key::Space);
    Frame();
    // The key is up again by the time of the frame, yet all three callbacks come, because the
    // events are played through and not just their end state.
    EXPECT_THAT(_heard.Take(), ElementsAre("Shoot.Started", "Shoot.Performed", "Shoot.Canceled"));
}

TEST_F(Actions, AnAnalogTriggerStartsBeforeItPerformsAndPerformsAgainAfterEasingOff) {
    Feed().GamepadAdded(1, "Pad");
    // Each value gets a frame of its own, and the result is what was heard in that frame alone.
    const auto pull = [&](float value) {
        Feed().GamepadAxisMoved(1, GamepadAxis::RightTrigger, value);
        Frame();
        return _heard.Take();
    };
    // The trigger leaves rest at 0.3 but performs only past a press point somewhere between 0.3
    // and 0.9.
    EXPECT_THAT(pull(0.3f), ElementsAre("Split.Started"));
    EXPECT_THAT(pull(0.9f), ElementsAre("Split.Performed"));
    EXPECT_THAT(pull(1.0f), IsEmpty());
    // Easing off is silent, but the phase drops from Performed back to Started. That is why the
    // next pull performs again without a new Started.
    EXPECT_THAT(pull(0.3f), IsEmpty());
    EXPECT_EQ(Action("Split").Phase(), InputActionPhase::Started);
    EXPECT_THAT(pull(0.9f), ElementsAre("Split.Performed"));
    EXPECT_THAT(pull(0.0f), ElementsAre("Split.Canceled"));
}

TEST_F(Actions, FourKeysMakeADirectionAndTheStrongestBindingDrivesTheAction) {
    InputAction& move = Action("Move");
    Feed().KeyDown(Key::W);
    Frame();
    EXPECT_THAT(_heard.Take(), ElementsAre("Move.Started", "Move.Performed"));
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0, 1));

    Feed().KeyDown(Key::D);
    Frame();
    EXPECT_THAT(_heard.Take(), ElementsAre("Move.Performed"));
    // W and D together make (1, 1), which is scaled to length 1: about 0.707 on each axis.
    EXPECT_NEAR(move.ReadValue<Vector2>().x, std::sqrt(0.5f), 1e-6f) << "a diagonal is no faster";
    EXPECT_NEAR(move.ReadValue<Vector2>().y, std::sqrt(0.5f), 1e-6f);

    Feed().KeyDown(Key::S);  // opposite keys cancel out
    Frame();
    // W and S add up to zero, so only D is left, at full length again.
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(1, 0));

    // A half-pushed stick loses to the full keyboard direction; a full push in another direction ties and the
    // first binding, the stick, wins.
    Feed().GamepadAdded(3, "Pad");
    // The length is 0.5 against 1 for the keyboard.
    Feed().GamepadAxisMoved(3, GamepadAxis::LeftY, -0.5f);
    Frame();
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(1, 0));
    Feed().GamepadAxisMoved(3, GamepadAxis::LeftY, -1.0f);
    Frame();
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0, -1));
    // Drops what the last frames raised, so that the check below sees the release alone.
    _heard.Take();

    // The stick and the keys are let go within one frame, which gives a single Canceled and not
    // one for each binding.
    Feed().GamepadAxisMoved(3, GamepadAxis::LeftY, 0.0f);
    for (const Key key : {Key::W, Key::D, Key::S}) Feed().KeyUp(key);
    Frame();
    EXPECT_THAT(_heard.Take(), ElementsAre("Move.Canceled"));
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0, 0));
    EXPECT_EQ(move.Phase(), InputActionPhase::Waiting);
    // Move holds a Vector2; asking for another type throws even while the action is at rest.
    EXPECT_THROW(move.ReadValue<float>(), std::logic_error);
}

TEST_F(Actions, WhatIsHeldWhenAMapIsEnabledCountsOnlyWithTheInitialStateCheck) {
    _map->Disable();
    Feed().KeyDown(Key::Space);  // Shoot has no check
    Feed().KeyDown(Key::A);      // Move has one
    Frame();
    _map->Enable();
    // The second frame would show a Shoot that starts late.
    Frame(2);
    EXPECT_THAT(_heard.Take(), ElementsAre("Move.Started", "Move.Performed"));
    EXPECT_EQ(Action("Shoot").Phase(), InputActionPhase::Waiting);
    // Space has been down all along, so it has to go up once before pressing it counts.
    Feed().KeyUp(Key::Space);
    Frame();
    Feed().KeyDown(Key::Space);
    Frame();
    EXPECT_THAT(_heard.Take(), ElementsAre("Shoot.Started", "Shoot.Performed"));
}

TEST_F(Actions, UnpluggingAGamepadCancelsWhatItHeldAndANewOneIsFoundAtOnce) {
    Feed().GamepadAdded(1, "First");
    Feed().GamepadButtonDown(1, GamepadButton::RightShoulder);
    Feed().GamepadAxisMoved(1, GamepadAxis::RightX, 1.0f);
    Frame();
    // The shoulder button was fed before the stick, yet Look is reported first: within a frame the
    // callbacks do not follow the order of the events.
    EXPECT_THAT(_heard.Take(), ElementsAre("Look.Started", "Look.Performed", "Shoot.Started", "Shoot.Performed"));

    Feed().GamepadRemoved(1);
    Frame();
    // No release was fed for the button or the stick; removing the pad is enough to cancel both.
    EXPECT_THAT(_heard.Take(), ElementsAre("Look.Canceled", "Shoot.Canceled"));

    Feed().GamepadAdded(2, "Second");
    Feed().GamepadAxisMoved(2, GamepadAxis::RightY, 1.0f);
    Frame();
    EXPECT_THAT(_heard.Take(), ElementsAre("Look.Started", "Look.Performed"));
    EXPECT_EQ(Action("Look").ReadValue<Vector2>(), Vector2(0, 1));
}

TEST_F(Actions, DisablingCancelsWhatIsInProgressAndTheListenerCanBeReplaced) {
    Feed().KeyDown(Key::Q);
    Frame();
    _heard.Take();
    _map->Disable();
    // Canceled comes from Disable() itself, with no frame in between.
    EXPECT_THAT(_heard.Take(), ElementsAre("Split.Canceled"));
    EXPECT_EQ(Action("Split").Phase(), InputActionPhase::Disabled);
    Frame();
    EXPECT_THAT(_heard.Take(), IsEmpty());

    Recording other;
    _map->SetCallbacks(&other);
    // Released while the map is off, so that the next KeyDown is a new press and not a key still
    // held.
    Feed().KeyUp(Key::Q);
    _map->Enable();
    Feed().KeyDown(Key::Q);
    Frame();
    EXPECT_THAT(_heard.Take(), IsEmpty());
    EXPECT_THAT(other.Take(), ElementsAre("Split.Started", "Split.Performed"));
    // The recording lives only in this test, so it is detached before it goes out of scope.
    _map->SetCallbacks(nullptr);
}

TEST_F(Actions, AListenerMayDisableOrDestroyItsSetInTheMiddleOfANotification) {
    // A second set, enabled after the battle set, must still be updated in the frame the first one dies.
    InputSetResult second = InputActionSet::Load(R"({"name": "Menu", "maps": [{"name": "Menu", "actions": [
        {"name": "Back", "type": "Button", "bindings": ["<Keyboard>/escape"]}]}]})");
    ASSERT_TRUE(second.Ok()) << second.Error;
    Recording menu;
    second.Set->Map("Menu").SetCallbacks(&menu);
    second.Set->Enable();

    _heard.Then = [&](const InputActionContext& context) {
        // Asks for Started because Disable() raises Canceled from within this same callback, which
        // must not disable the map a second time.
        if (context.Started()) _map->Disable();
    };
    Feed().KeyDown(Key::Space);
    Frame();
    // Performed never comes: the map is disabled before the press gets that far.
    EXPECT_THAT(_heard.Take(), ElementsAre("Shoot.Started", "Shoot.Canceled"));

    _map->Enable();
    // Destroys the set while one of its own maps is still notifying. Nothing of it may be touched
    // afterwards, so Started is the last thing heard.
    _heard.Then = [&](const InputActionContext&) { _battle.reset(); };
    // Space was still held from before, so it is released in a frame of its own to make the next
    // press count.
    Feed().KeyUp(Key::Space);
    Frame();
    Feed().KeyDown(Key::Space);
    Feed().KeyDown(Key::Escape);
    Frame();
    EXPECT_THAT(_heard.Take(), ElementsAre("Shoot.Started"));
    EXPECT_EQ(_battle, nullptr);
    EXPECT_THAT(menu.Take(), ElementsAre("Back.Started", "Back.Performed"));
}

TEST_F(Actions, ACustomCompositeRegisteredByNameReportsEveryChangeOfItsRecord) {
    // The pointer set asks for this composite by name, so it is registered before the set is
    // loaded.
    InputSystem::Current().RegisterComposite("PointerInput", [] { return std::make_unique<PointerInputComposite>(); });
    std::unique_ptr<InputActionSet> pointers = Load(kPointerSet);
    Recording heard;
    std::vector<PointerInput> values;
    // Runs once for each notification, so values[i] is the record that came with the i-th text
    // heard.
    heard.Then = [&](const InputActionContext& context) { values.push_back(context.ReadValue<PointerInput>()); };
    pointers->Map("pointer").SetCallbacks(&heard);
    pointers->Enable();

    Feed().MouseMoved({100, 100});  // hovering is reported too: the mouse steers without a press
    Frame();
    Feed().MouseButtonDown(MouseButton::Left);
    Frame();
    Feed().MouseMoved({140, 100});
    Frame();
    Feed().MouseButtonUp(MouseButton::Left);
    Frame();
    Frame();  // nothing changed
    EXPECT_THAT(heard.Take(), ElementsAre("leftMouse.Started", "leftMouse.Performed", "leftMouse.Performed",
                                          "leftMouse.Performed", "leftMouse.Performed"));
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[1], (PointerInput{false, {100, 100}, {0, 0}}));
    EXPECT_EQ(values[2], (PointerInput{true, {100, 100}, {0, 0}}));
    // Delta is the movement since the last frame: 140 - 100 = 40. With no movement in the next
    // frame it is zero again.
    EXPECT_EQ(values[3], (PointerInput{true, {140, 100}, {40, 0}}));
    EXPECT_EQ(values[4], (PointerInput{false, {140, 100}, {0, 0}}));

    // With a binding mask of "Touch" the mouse is ignored and the fingers are heard.
    pointers->SetBindingMask("Touch");
    Feed().MouseMoved({1, 1});
    Feed().TouchDown(9, {5, 6});
    Frame();
    // The mask cancels the mouse action that was in progress, and the move to (1, 1) is not
    // reported.
    EXPECT_THAT(heard.Take(), ElementsAre("leftMouse.Canceled", "point0.Started", "point0.Performed"));
    EXPECT_EQ(values.back(), (PointerInput{true, {5, 6}, {0, 0}}));
    pointers->SetBindingMask("");
    Frame();
    // The mouse action starts again without a new mouse event. The finger, still down and unmoved,
    // reports nothing more.
    EXPECT_THAT(heard.Take(), ElementsAre("leftMouse.Started", "leftMouse.Performed"));
    pointers->Map("pointer").SetCallbacks(nullptr);
}

TEST_F(Actions, ASteadyFrameAllocatesNothing) {
    Feed().GamepadAdded(1, "Pad");
    Feed().GamepadAxisMoved(1, GamepadAxis::LeftX, 0.7f);
    Feed().KeyDown(Key::Space);
    // Runs the first frames before counting starts, so that whatever they set up once is not
    // counted.
    Frame(2);
    _heard.Take();
    AllocationCounter counter;
    // A repeat of a key already held. It and the mouse move are fed while counting, so taking in
    // events is covered as well as updating the actions.
    Feed().KeyDown(Key::Space, true);
    Feed().MouseMoved({3, 4});
    Frame(3);
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace Mitosa::Testing
