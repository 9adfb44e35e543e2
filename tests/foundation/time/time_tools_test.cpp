/*
 * Steps a virtual-clock engine by hand and checks what the toolkit's clocks report in
 * milliseconds, seconds and ticks, scaled and unscaled. The fixture advances the engine before
 * registering the timers, so its tests start with a clock that is already running and see only
 * what they step themselves. The last test needs no engine and edits a small loop tree built in
 * place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/frame_time.h"
#include "engine/scene/engine.h"
#include "engine/scene/frame_loop.h"
#include "foundation/easing/phase_time_controller.h"
#include "foundation/time/engine_loop_utils.h"
#include "foundation/time/time_tools.h"

namespace Mitosa::Tools {
namespace {

using testing::ElementsAre;

class TimeToolsTest : public testing::Test {
protected:
    TimeToolsTest() {
        _engine.Step(0.5);  // Registration happens later than the engine's start.
        TimeTools::RegisterCoreTimers();
    }
    Engine _engine{EngineOptions{.VirtualClock = true}};
    TimeTools& _tools = TimeTools::Current();
};

TEST_F(TimeToolsTest, TheFirstFrameCountsFromRegistration) {
    _engine.Step(0.033);
    EXPECT_EQ(_tools.DeltaTimeMs, 33);
    EXPECT_EQ(_tools.LongTimeMs_Scaled, 33);
    EXPECT_EQ(_tools.TimeTicks, 1);
}

TEST_F(TimeToolsTest, FiftyFixedStepsMakeOneSecond) {
    _engine.Step(0.02, 50);
    EXPECT_EQ(_tools.FixedTicks, 50);
    EXPECT_EQ(_tools.FixedTimeMs, 1000);
    EXPECT_EQ(_tools.FixedTimeS, 1);
    EXPECT_DOUBLE_EQ(_tools.FixedDoubleTimeS, 1.0);
    EXPECT_EQ(_tools.LongTimeMs, 1000);
    // The double clock reads 5,000,000,000 plus the one second stepped here; the half second from
    // before registration is not in it.
    EXPECT_NEAR(_tools.DoubleTimeS, 5'000'000'001.0, 1e-3);
    EXPECT_NEAR(TimeTools::StaticRealTime(), 5'000'000'001.0, 1e-3);
}

TEST_F(TimeToolsTest, ScaledDeltasRoundHalvesToEven) {
    FrameTime::Current().TimeScale = 0.5;
    _engine.Step(0.033);
    // 33 ms at half speed is 16.5, which goes down to the even 16; the next frame's 17.5 goes up
    // to the even 18. Rounding halves upwards would give 17 first.
    EXPECT_EQ(_tools.LongTimeMs_Scaled, 16);
    _engine.Step(0.035);
    EXPECT_EQ(_tools.LongTimeMs_Scaled, 16 + 18);
}

TEST_F(TimeToolsTest, PhaseTimersRunOnTheToolkitsClocks) {
    FrameTime::Current().TimeScale = 0.5;
    PhaseTimeController scaled(PhaseControllerTimerMode::ScaledTime, PhaseControllerWorkMode::Once, 1.0);
    PhaseTimeController unscaled(PhaseControllerTimerMode::UnscaledTime, PhaseControllerWorkMode::Once, 1.0);
    // 25 steps of 0.02 make half a second, so the one-second unscaled phase reaches 0.5 and the
    // half-speed one 0.25.
    _engine.Step(0.02, 25);
    EXPECT_NEAR(scaled.GetPhase(), 0.25F, 0.01F);
    EXPECT_NEAR(unscaled.GetPhase(), 0.5F, 0.01F);
    EXPECT_EQ(scaled.TimerMode, PhaseControllerTimerMode::ScaledTime);
}

TEST_F(TimeToolsTest, EventsRunFromTheLastToTheFirst) {
    std::vector<int> order;
    for (int i = 1; i <= 3; ++i) TimeEvent::UpdateEvents().push_back([&order, i] { order.push_back(i); });
    _engine.Step(0.02);
    EXPECT_THAT(order, ElementsAre(3, 2, 1));
}

TEST(EngineLoopUtilsTest, SetBeforeFindsNestedStepsOrChangesNothing) {
    // Target lies below Phase, so the search has to descend. A stands ahead of it to tell an
    // insertion right before Target from one at the front.
    LoopStep loop{"Root", {}, {}, {{"Phase", {}, {}, {{"A", {}, {}, {}}, {"Target", {}, {}, {}}}}}};
    EXPECT_FALSE(EngineLoopUtils::SetBefore(loop, "Missing", [] {}, "Mine"));
    EXPECT_EQ(loop.Children[0].Children.size(), 2u);
    EXPECT_TRUE(EngineLoopUtils::SetBefore(loop, "Target", [] {}, "Mine"));
    ASSERT_EQ(loop.Children[0].Children.size(), 3u);
    EXPECT_EQ(loop.Children[0].Children[1].Name, "Mine");
    EXPECT_EQ(loop.Children[0].Children[2].Name, "Target");
}

}  // namespace
}  // namespace Mitosa::Tools
