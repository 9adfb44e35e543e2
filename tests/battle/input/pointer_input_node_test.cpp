/*
 * Feeds pointer samples to a pointer input node and checks the taps, primary pointer and swipes it
 * reports. The fixture starts the node under a small root and records its events in lists that the
 * tests read back. Most tests call the node directly with a pointer id, and the virtual clock
 * moves only when a test calls Wait. The last one goes through the input devices instead, where a
 * change reaches the node once the engine has stepped.
 */
#include "battle/input/pointer_input_node.h"

#include <gtest/gtest.h>

#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "engine/input/input_devices.h"
#include "engine/input/input_system.h"
#include "engine/scene/engine.h"

namespace Mitosa::Battle {
namespace {

using Model::PointerData;
using Model::PointerPhaseEnum;
using Model::SwipeData;
using Model::SwipeDirection;

class PointerRoot : public Core::RootUpdaterNode {
public:
    // Borrowed from the tree, which owns the node; set in OnConstruct.
    PointerInputNode* Input = nullptr;

protected:
    void OnConstruct() override {
        auto input = std::make_unique<PointerInputNode>();
        Input = input.get();
        AddNode(std::move(input));
    }
    REFLECT_INJECTABLE(PointerRoot, (Core::RootUpdaterNode), (), (), ())
};

class PointerInputNodeTest : public testing::Test {
protected:
    PointerInputNodeTest() {
        RegisterPointerComposite();
        _root = Core::MakeNode<PointerRoot>();
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        EXPECT_TRUE(start.IsCompleted());
        // Presses and releases go into one list, so their order is kept and Phase tells them
        // apart.
        _subscriptions.push_back(Input().Pressed.Subscribe([this](const PointerData& data) { Heard.push_back(data); }));
        _subscriptions.push_back(
            Input().Released.Subscribe([this](const PointerData& data) { Heard.push_back(data); }));
        _subscriptions.push_back(
            Input().Swipe().Subscribe([this](const SwipeData& swipe) { Swipes.push_back(swipe); }));
        _subscriptions.push_back(
            Input().EagerSwipe().Subscribe([this](const SwipeData& swipe) { Eager.push_back(swipe); }));
    }
    ~PointerInputNodeTest() override {
        // The callbacks write into this fixture, so they are cut off before the tree is disposed
        // and before the lists go away.
        for (auto& subscription : _subscriptions) subscription.Dispose();
        _root->Dispose();
    }

    PointerInputNode& Input() { return *_root->Input; }
    void Wait(double seconds) { _engine.Step(seconds); }
    void Press(int id, Vector2 at) { Input().OnPointer(PointerInput{true, at, {}}, id); }
    // Sends the same sample as Press. The node itself tells a press from a move, by whether that
    // pointer is already down.
    void Move(int id, Vector2 at) { Input().OnPointer(PointerInput{true, at, {}}, id); }
    void Release(int id, Vector2 at) { Input().OnPointer(PointerInput{false, at, {}}, id); }

    // Declared first, so the engine exists before the tree is built and outlives it.
    Engine _engine{EngineOptions{.VirtualClock = true}};
    Core::NodeOwner<PointerRoot> _root;
    std::vector<DisposableHandle> _subscriptions;
    std::vector<PointerData> Heard;
    std::vector<SwipeData> Swipes;
    std::vector<SwipeData> Eager;
};

TEST_F(PointerInputNodeTest, QuickPressesCountTapsAndASlowOneStartsAgain) {
    // Each pair is the wait before a press and the tap count expected for it. A gap of 0.25 s
    // continues the series, while 0.3 s starts again at 1.
    const std::pair<double, int> presses[] = {{0.0, 1}, {0.25, 2}, {0.25, 3}, {0.3, 1}, {0.1, 2}};
    for (const auto& [wait, taps] : presses) {
        Wait(wait);
        Press(0, {100, 100});
        EXPECT_EQ(Heard.back().TapCount, taps) << "after " << wait;
        EXPECT_EQ(Heard.back().Phase, PointerPhaseEnum::Down);
        Release(0, {100, 100});
        EXPECT_EQ(Heard.back().Phase, PointerPhaseEnum::Release);
        EXPECT_EQ(Heard.back().TapCount, taps);
    }
    Heard.clear();
    Release(3, {5, 5});
    ASSERT_EQ(Heard.size(), 1u) << "a release of a pointer never pressed is still told";
    EXPECT_EQ(Heard.back().TapCount, 0);
}

TEST_F(PointerInputNodeTest, OnlyTheMouseAndTheFirstTouchArePrimary) {
    Press(-1, {10, 20});
    EXPECT_EQ(Input().GetPrimaryPointer().Value().InputId, -1);
    Press(3, {50, 60});
    EXPECT_EQ(Input().GetPrimaryPointer().Value().InputId, -1) << "touch 3 never becomes primary";
    // Touch 0 takes over from the mouse with its first sample, although the mouse was never
    // released.
    Move(0, {70, 80});
    EXPECT_EQ(Input().GetPrimaryPointer().Value().InputId, 0);
    EXPECT_EQ(Input().GetPrimaryPointer().Value().Position, Vector2(70, 80));
}

TEST_F(PointerInputNodeTest, SwipesAreToldAtReleaseOrEarlyOnceFarEnough) {
    Press(0, {0, 0});
    Move(0, {20, 0});
    // 40 units make a swipe but are too short for the early notice, so both events wait for the
    // release.
    Move(0, {40, 0});
    EXPECT_TRUE(Eager.empty());
    Release(0, {40, 0});
    ASSERT_EQ(Swipes.size(), 1u);
    ASSERT_EQ(Eager.size(), 1u) << "a short swipe is eager only at release";
    EXPECT_EQ(Swipes[0].Direction, SwipeDirection::Right);

    Press(0, {0, 0});
    Move(0, {35, 0});  // swiping from here
    Move(0, {60, 0});  // and far enough for the early notice
    EXPECT_EQ(Eager.size(), 2u);
    Release(0, {60, 0});
    EXPECT_EQ(Swipes.size(), 2u);
    EXPECT_EQ(Eager.size(), 2u) << "not again at release";

    // The longer axis decides and a tie goes to the vertical one: (30, -30) is Down, but (31, -30)
    // is Right. Positive y points up. Pointer 1 is used here, which shows that swipes are not
    // limited to the primary pointer.
    const std::pair<Vector2, SwipeDirection> directions[] = {{{30, -30}, SwipeDirection::Down},
                                                             {{31, -30}, SwipeDirection::Right},
                                                             {{-40, 10}, SwipeDirection::Left},
                                                             {{0, 45}, SwipeDirection::Up}};
    for (const auto& [end, direction] : directions) {
        Press(1, {0, 0});
        Move(1, end);
        Release(1, end);
        EXPECT_EQ(Swipes.back().Direction, direction) << end.x << "," << end.y;
    }
    const std::size_t before = Swipes.size();
    Press(2, {0, 0});
    // 10 units stay below the distance at which a movement becomes a swipe.
    Release(2, {10, 0});
    EXPECT_EQ(Swipes.size(), before) << "a tap is no swipe";
}

TEST_F(PointerInputNodeTest, TheMouseReachesTheNodeThroughTheInputActions) {
    InputDevices& devices = InputSystem::Current().Devices();
    // The position is set before the button goes down, so that the press already carries it.
    devices.MouseMoved({200, 150});
    devices.MouseButtonDown(MouseButton::Left);
    // The node hears of device changes only when the engine steps, so each button change is
    // followed by a short one.
    Wait(0.02);
    ASSERT_FALSE(Heard.empty());
    EXPECT_EQ(Heard.back().InputId, -1);
    EXPECT_EQ(Heard.back().Phase, PointerPhaseEnum::Down);
    EXPECT_EQ(Heard.back().Position, Vector2(200, 150));
    devices.MouseButtonUp(MouseButton::Left);
    Wait(0.02);
    EXPECT_EQ(Heard.back().Phase, PointerPhaseEnum::Release);
}

}  // namespace
}  // namespace Mitosa::Battle
