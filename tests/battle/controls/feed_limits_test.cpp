// The two small classes that every feed passes: the rate limiter and the super-feed streak, on the engine's game time.
#include <gtest/gtest.h>

#include <vector>

#include "battle/controls/action_rate_limiter.h"
#include "battle/controls/super_feed_processor.h"
#include "engine/base/frame_time.h"
#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/scene/engine.h"

namespace Mitosa::Battle {
namespace {

// Runs both classes on a virtual clock, so the gaps between calls are exact and no test has to
// wait. Each test owns its limiter or processor and records what comes through the callback.
class FeedLimitsTest : public testing::Test {
protected:
    Engine _engine{EngineOptions{.VirtualClock = true}};
};

TEST_F(FeedLimitsTest, ABurstPassesItsFirstNineThinsTheRestAndNeverLetsMoreThan35ThroughInASecond) {
    constexpr int kSeeds = 40;
    constexpr int kAttempts = 40;
    std::vector<int> passesAt(kAttempts, 0);
    for (int seed = 1; seed <= kSeeds; ++seed) {
        // Thinning is a matter of chance, so the shared generator is seeded anew for each run. The
        // forty seeds give repeatable counts to compare.
        Services::Get<Random>().Seed(static_cast<std::uint64_t>(seed));
        std::vector<double> passed;
        std::vector<int> passedIndex;
        // Declared outside the loop because the callback captures it by reference to note which
        // attempt is passing.
        int attempt = 0;
        ActionRateLimiter limiter(35, [&](Vector2 at) {
            EXPECT_EQ(at, Vector2(1, 2));
            passed.push_back(FrameTime::Current().Time);
            passedIndex.push_back(attempt);
        });
        // Forty attempts within 0.1 s.
        for (attempt = 0; attempt < kAttempts; ++attempt) {
            _engine.Step(0.0025);
            limiter.TryInvoke({1, 2});
        }
        ASSERT_GE(passedIndex.size(), 9u);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(passedIndex[static_cast<std::size_t>(i)], i) << "seed " << seed;
        // Must be counted before the steady stream below: by then attempt stays at 40, and the
        // indices added would lie past the end of passesAt.
        for (const int index : passedIndex) ++passesAt[static_cast<std::size_t>(index)];

        // Then three seconds of 200 attempts a second.
        for (int i = 0; i < 600; ++i) {
            _engine.Step(0.005);
            limiter.TryInvoke({1, 2});
        }
        // Passes i and i + 35 bound a run of 36, one more than the cap, so they must lie over a
        // second apart.
        for (std::size_t i = 0; i + 35 < passed.size(); ++i) {
            ASSERT_GT(passed[i + 35] - passed[i], 1.0 - 1e-9) << "seed " << seed << ": 36 feeds within a second";
        }
        EXPECT_GE(passed.size(), 3u * 35u - 10u) << "a steady stream still gets close to the cap";
        _engine.Step(2.0);
    }
    int early = 0;
    int late = 0;
    // Attempts 9 to 19 against 29 to 39, eleven each over 40 seeds. With 440 as the most that
    // could pass, the late group must also lose some.
    for (int i = 9; i < 20; ++i) early += passesAt[static_cast<std::size_t>(i)];
    for (int i = 29; i < 40; ++i) late += passesAt[static_cast<std::size_t>(i)];
    EXPECT_GT(early, late) << "the denser the burst, the fewer pass";
    EXPECT_LT(late, 11 * kSeeds);
}

TEST_F(FeedLimitsTest, TheFirstSecondOfTheGameIsNotThrottled) {
    int passed = 0;
    // With the clock still near zero, a history without entries must not be taken for recent
    // passes.
    ActionRateLimiter limiter(35, [&](Vector2) { ++passed; });
    limiter.TryInvoke({0, 0});
    _engine.Step(0.5);
    limiter.TryInvoke({0, 0});
    EXPECT_EQ(passed, 2);
}

TEST_F(FeedLimitsTest, AStreakOfQuickTapsFeedsMoreFromTheFourthTapOn) {
    std::vector<int> multipliers;
    SuperFeedProcessor processor(4, [&](Vector2 at, int multiplier) {
        EXPECT_EQ(at, Vector2(3, 4));
        multipliers.push_back(multiplier);
    });
    _engine.Step(1.0);
    for (int i = 0; i < 8; ++i) {
        processor.Invoke({3, 4}, 1);
        // 0.15 s stays under the 0.18 s limit, so the streak holds. The count of taps less two is
        // the multiplier, kept between 1 and 4: the fourth tap gives 2, the sixth 4.
        _engine.Step(0.15);
    }
    EXPECT_EQ(multipliers, (std::vector<int>{1, 1, 1, 2, 3, 4, 4, 4}));

    multipliers.clear();
    // Together with the 0.15 s that ended the loop this makes a gap of 0.35 s, so the old streak
    // is over.
    _engine.Step(0.2);
    processor.Invoke({3, 4}, 1);
    _engine.Step(0.19);
    processor.Invoke({3, 4}, 1);
    EXPECT_EQ(multipliers, (std::vector<int>{1, 1})) << "a gap over 0.18 s starts again";

    multipliers.clear();
    _engine.Step(1.0);
    // The increment counts toward the streak, so a single call can reach the cap of 4 at once.
    processor.Invoke({3, 4}, 100);
    processor.Invoke({3, 4}, 100);
    EXPECT_EQ(multipliers, (std::vector<int>{4, 4})) << "a big increment feeds the most, and counting on never wraps";
}

}  // namespace
}  // namespace Mitosa::Battle
