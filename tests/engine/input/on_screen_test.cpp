/*
 * Drives the battle actions from on-screen controls and checks what the listener hears. A control
 * feeds a virtual gamepad through its path, the input step turns that into action phases, and the
 * recording keeps them until Take() empties it. Each Take() therefore covers only what happened
 * since the one before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/on_screen_control.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game_sets.h"
#include "input_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using testing::ElementsAre;

class OnScreen : public InputTest {
protected:
    // The listener is set before the set is enabled, so it is in place for the first notification.
    void SetUp() override {
        _battle = Load(kBattleSet);
        _battle->Map("Battle").SetCallbacks(&_heard);
        _battle->Enable();
    }

    SceneObject& Controls() { return World::Current().ActiveScene().CreateObject("Controls"); }

    std::unique_ptr<InputActionSet> _battle;
    Recording _heard;
};

TEST_F(OnScreen, AStickAndButtonsDriveTheBattleActionsThroughAVirtualGamepad) {
    SceneObject& controls = Controls();
    auto& stick = controls.AddComponent<OnScreenStick>("<Gamepad>/leftStick");
    auto& split = controls.AddComponent<OnScreenButton>("<Gamepad>/rightTrigger");
    const auto isVirtual = [](const auto& device) { return device->IsVirtual(); };
    EXPECT_EQ(std::count_if(Feed().Devices().begin(), Feed().Devices().end(), isVirtual), 1)
        << "the controls share one virtual gamepad";

    stick.SetOffset({100, 0});  // twice the movement range: a full push
    split.Press();
    Frame();
    EXPECT_THAT(_heard.Take(), ElementsAre("Move.Started", "Move.Performed", "Split.Started", "Split.Performed"));
    EXPECT_EQ(_battle->Map("Battle").Action("Move").ReadValue<Vector2>(), Vector2(1, 0));

    // The movement range is 50, so an offset of 10 reads 10 / 50 = 0.2. The stick never returned
    // to rest, so the new value is another Performed without a second Started.
    stick.SetOffset({10, 0});
    split.Release();
    Frame();
    EXPECT_THAT(_heard.Take(), ElementsAre("Move.Performed", "Split.Canceled"));
    EXPECT_FLOAT_EQ(_battle->Map("Battle").Action("Move").ReadValue<Vector2>().x, 0.2f) << "no dead zone on screen";

    // Switching the controls off lets go of the stick and removes the virtual gamepad.
    controls.SetActive(false);
    Frame();
    // Only "Move" is canceled here, because the button was already released above.
    EXPECT_THAT(_heard.Take(), ElementsAre("Move.Canceled"));
    EXPECT_EQ(std::count_if(Feed().Devices().begin(), Feed().Devices().end(), isVirtual), 0);
    stick.SetOffset({50, 0});  // ignored while disabled
    Frame();
    EXPECT_THAT(_heard.Take(), testing::IsEmpty());
}

TEST_F(OnScreen, APathThatNamesNoControlIsAnErrorAndTheControlDoesNothing) {
    SceneObject& controls = Controls();
    // This path names a known device but a misspelt control. The second one lacks the angle
    // brackets, so no device is recognised in it at all.
    ExpectLog("a Gamepad has no control \"rightTriger\"");
    auto& bad = controls.AddComponent<OnScreenButton>("<Gamepad>/rightTriger");
    ExpectLog("\"Gamepad/leftStick\" names no device's control");
    controls.AddComponent<OnScreenStick>("Gamepad/leftStick");
    bad.Press();
    Frame();
    EXPECT_EQ(bad.Control(), nullptr);
    EXPECT_THAT(_heard.Take(), testing::IsEmpty());
    // Two failed controls must not leave a virtual gamepad behind.
    for (const auto& device : Feed().Devices()) EXPECT_FALSE(device->IsVirtual());
}

}  // namespace
}  // namespace Mitosa::Testing
