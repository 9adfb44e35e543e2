// The seeded monkey: a short seed on every run, and hour-long seeds that are run by hand:
//     build/asan/bin/test_app --gtest_also_run_disabled_tests --gtest_filter='*MonkeyHour*'
#include <gtest/gtest.h>

#include <cstdint>

#include "monkey_fixture.h"

namespace Mitosa::App::Testing {
namespace {

/// What the heap and the scene may grow by between samples after the warm-up: the pools, caches and logs that
/// fill as a board is seen from more sides, and no more. Over an hour the pools of cells and mass reach their
/// high-water mark some 330 objects above where they stand after five minutes, and stay there.
constexpr std::size_t kHeapBound = 24u << 20;
constexpr std::size_t kObjectBound = 500;

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MITOSA_MONKEY_UNDER_TSAN 1
#endif
#endif

/// The short seed's minutes of the game's time: fewer under ThreadSanitizer, which slows the client several times
/// more than the other sanitizers.
#ifdef MITOSA_MONKEY_UNDER_TSAN
constexpr double kShortMinutes = 1.5;
#else
constexpr double kShortMinutes = 4.0;
#endif

class MonkeyTest : public MonkeyFixture {};

TEST_F(MonkeyTest, AShortSeedNeverBreaksTheClientNorThePlayButton) {
    // The client finds its own way out of what mangled frames leave it in (a log-in, a room, a Play or a leave that
    // the server never completes has the line dropped); should it not, a way back lost for a minute has the test
    // drop the line, so that here only a crash, a report or a client that cannot log in again fails.
    _rescueAfter = 60.0;
    StartUp(7);
    if (HasFatalFailure()) return;
    Play(kShortMinutes, 1.0);
    ExpectNoGrowth(kHeapBound, kObjectBound);
}

class MonkeyHourTest : public MonkeyFixture, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(MonkeyHourTest, DISABLED_AnHourNeverBreaksTheClientNorThePlayButtonNorGrowsTheHeap) {
    // The hour goes on past a lost way back, so that it reaches its end, and counts each as a failure.
    _rescueAfter = 60.0;
    StartUp(GetParam());
    if (HasFatalFailure()) return;
    Play(60.0, 5.0);
    ExpectNoGrowth(kHeapBound, kObjectBound);
    EXPECT_EQ(_rescues, 0) << "the way back to Play was lost until the line dropped";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyHourTest, testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace Mitosa::App::Testing
