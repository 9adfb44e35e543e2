/*
 * Checks the easing curves and the controller that turns elapsed time into a phase between 0 and
 * 1. The curve tests call static functions with fixed inputs. The controller tests share a fixture
 * whose `Now` field is the clock: a test adds seconds to `Now`, then reads GetPhase and IsActive.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/easing/ease_functions.h"
#include "foundation/easing/phase.h"
#include "foundation/easing/phase_time_controller.h"

namespace Mitosa::Tools {
namespace {

TEST(Phase, CurvesMatchTheirDefinitions) {
    EXPECT_FLOAT_EQ(Phase::Ease(0.5f, EaseType::EaseInQuad), 0.25f);
    // The back curve overshoots: 1 - 2.70158 * 0.125 + 1.70158 * 0.25 = 1.0877, already past the
    // end at half time.
    EXPECT_NEAR(Phase::Ease(0.5f, EaseType::EaseOutBack), 1.0877f, 1e-4);
    EXPECT_FLOAT_EQ(Phase::Ease(0, EaseType::EaseInExpo), 1.0f / 1024);
    // Angles take the short way round and the result is not wrapped: 350 to 10 is 20 degrees
    // forward, so halfway is 360. The reverse goes 20 degrees back from 10 and gives 0.
    EXPECT_FLOAT_EQ(Phase::CLerp(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Phase::CLerp(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(Phase::Ease(0.5f, static_cast<EaseType>(99)), 0.5f);
    // A value below the enum's range falls back to smooth step, which gives 0.15625 at 0.25 where
    // a straight line would give 0.25.
    EXPECT_FLOAT_EQ(Phase::Ease(0.25f, static_cast<EaseType>(-1)), Phase::SmoothStep(0, 1, 0.25f));
    EXPECT_EQ(Phase::GetEasing(EaseType::Punch)(0, 1, 0), 0);
    EXPECT_EQ(Phase::GetEasing(EaseType::Punch)(0, 1, 1), 0);
    // The time is clamped to 1, so 3 yields the end value and not 8.
    EXPECT_FLOAT_EQ(Phase::Lerp(2, 4, 3), 4);
    EXPECT_FLOAT_EQ(Phase::Berp(0, 1, 1), 1);
    EXPECT_NEAR(Phase::Ease(0.5f, EaseType::EaseOutBounce), 0.765625f, 1e-6);
    EXPECT_NEAR(Phase::Ease(0.5f, EaseType::EaseInOutQuad), 0.5f, 1e-6);
}

TEST(Phase, EveryNamedCurveRunsFromStartToEnd) {
    for (const auto& entry : kEnumEntries<EaseType>) {
        const auto type = entry.Value;
        if (type == EaseType::Punch || type == EaseType::EaseInExpo || type == EaseType::EaseOutExpo ||
            type == EaseType::EaseInOutExpo) {
            continue;  // The punch returns to its start; the exponential curves stop 1/1024 short of their ends.
        }
        const Phase::Easing curve = Phase::GetEasing(type);
        // Running from 2 to 6 instead of 0 to 1 exposes a curve that mixes up its end with its
        // distance.
        EXPECT_NEAR(curve(2, 6, 0), 2, 1e-5) << entry.Name;
        EXPECT_NEAR(curve(2, 6, 1), 6, 1e-5) << entry.Name;
    }
}

TEST(EaseFunctions, OutSineAndOutBackReachTheirEnds) {
    EXPECT_FLOAT_EQ(EaseFunctions::EaseOutSine(2, 4, 0), 2);
    EXPECT_FLOAT_EQ(EaseFunctions::EaseOutSine(2, 4, 1), 4);
    EXPECT_FLOAT_EQ(EaseFunctions::EaseOutBack(0, 1, 0), 0);
    EXPECT_FLOAT_EQ(EaseFunctions::EaseOutBack(0, 1, 1), 1);
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseFunctions::EaseOutBack(0, 1, i / 100.0f));
    EXPECT_NEAR(peak, 1.1f, 0.01f);
}

class PhaseTimeControllerTest : public testing::Test {
protected:
    PhaseTimeController Make(PhaseControllerWorkMode mode, double length) {
        // The lambda reads `Now` through the fixture at each call, so later changes to it reach a
        // controller that already exists.
        return PhaseTimeController([this] { return Now; }, mode, length);
    }
    double Now = 100;
};

TEST_F(PhaseTimeControllerTest, OnceStopsAtOne) {
    PhaseTimeController controller = Make(PhaseControllerWorkMode::Once, 2);
    Now += 1;
    EXPECT_FLOAT_EQ(controller.GetPhase(), 0.5f);
    // 2.5 s into a 2 s run is clamped to 1.
    Now += 1.5;
    EXPECT_FLOAT_EQ(controller.GetPhase(), 1);
    EXPECT_FALSE(controller.IsActive());
    // Reversing mirrors the phase, so a run that ended at 1 now reads 0.
    controller.IsReversed = true;
    Now += 1;
    EXPECT_FLOAT_EQ(controller.GetPhase(), 0);
}

TEST_F(PhaseTimeControllerTest, OnceBackReturnsAndStops) {
    PhaseTimeController controller = Make(PhaseControllerWorkMode::OnceBack, 1);
    Now += 0.75;
    EXPECT_FLOAT_EQ(controller.GetPhase(), 0.75f);
    // The length covers one direction: 1.25 s in, the phase is 2 - 1.25 = 0.75 on the way back,
    // and the run ends at 2 s.
    Now += 0.5;
    EXPECT_FLOAT_EQ(controller.GetPhase(), 0.75f);
    EXPECT_TRUE(controller.IsActive());
    Now += 1;
    EXPECT_FLOAT_EQ(controller.GetPhase(), 0);
    EXPECT_FALSE(controller.IsActive());
}

TEST_F(PhaseTimeControllerTest, LoopsStartNewCycles) {
    PhaseTimeController looped = Make(PhaseControllerWorkMode::Looped, 1);
    PhaseTimeController back = Make(PhaseControllerWorkMode::LoopedBack, 1);
    Now += 2.25;
    EXPECT_NEAR(looped.GetPhase(), 0.25f, 1e-5);
    EXPECT_NEAR(back.GetPhase(), 0.25f, 1e-5);
    Now += 1.25;
    EXPECT_NEAR(looped.GetPhase(), 0.5f, 1e-5);
    EXPECT_NEAR(back.GetPhase(), 0.5f, 1e-5);  // 1.5 into the cycle begun at 2 s: on the way back
    EXPECT_TRUE(back.IsActive());
}

TEST_F(PhaseTimeControllerTest, ResetSuspendAndLength) {
    // A zero length is raised to 0.001, and the last argument starts the controller suspended.
    PhaseTimeController controller([this] { return Now; }, PhaseControllerWorkMode::Once, 0, true);
    EXPECT_DOUBLE_EQ(controller.Length(), 0.001);
    EXPECT_FALSE(controller.IsActive());
    controller.SetLength(4);
    Now += 1;
    EXPECT_EQ(controller.GetPhase(), 0);
    controller.Play();
    // The second spent suspended does not count, so the phase is 1 / 4.
    Now += 1;
    EXPECT_FLOAT_EQ(controller.GetPhase(), 0.25f);
    controller.Reset();
    EXPECT_FALSE(controller.IsActive());
    EXPECT_EQ(controller.GetPhase(), 0);
}

}  // namespace
}  // namespace Mitosa::Tools
