#include "engine/desktop/frame_limiter.h"

#include <gtest/gtest.h>

namespace Mitosa {
namespace {

TEST(FrameLimiter, WaitsOutEachPeriodWithoutCatchingUpInABurst) {
    FrameLimiter limiter(50);  // 20 ms
    const struct {
        double Now;
        double Wait;
    } frames[] = {
        {0.000, 0.020},  // the first frame began now
        {0.025, 0.015},  // work of 5 ms: due at 0.040
        {0.040, 0.020},  // on time
        {0.070, 0.010},  // 10 ms late: due at 0.080 still
        {0.200, 0.000},  // far behind: the next frame begins at once, and the schedule from it
        {0.215, 0.005},
    };
    for (const auto& [now, wait] : frames) EXPECT_NEAR(limiter.TimeToWait(now), wait, 1e-9) << "at " << now;
}

TEST(FrameLimiter, FollowsRateChangesAndTakesTheDefaultForNone) {
    FrameLimiter limiter(-1);
    EXPECT_NEAR(limiter.Period(), 1.0 / FrameLimiter::kDefaultRate, 1e-12);
    limiter.SetRate(30);
    EXPECT_NEAR(limiter.TimeToWait(1.0), 1.0 / 30, 1e-9);
    limiter.SetRate(0);
    EXPECT_NEAR(limiter.TimeToWait(1.0 + 1.0 / 30), 1.0 / 60, 1e-9);
}

}  // namespace
}  // namespace Mitosa
