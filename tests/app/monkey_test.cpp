// The seeded monkey: a short seed on every run, and hour-long seeds that are run by hand:
//     build/asan/bin/test_app --gtest_also_run_disabled_tests --gtest_filter='*MonkeyHour*'
#include <gtest/gtest.h>

#include <cstdint>

#include "monkey_fixture.h"

namespace Mitosa::App::Testing {
namespace {

/// What the heap and the scene may grow by between samples after the warm-up: the pools, caches and logs that
/// fill as a board is seen from more sides, and no more.
constexpr std::size_t kHeapBound = 24u << 20;
constexpr std::size_t kObjectBound = 300;

class MonkeyTest : public MonkeyFixture {};

TEST_F(MonkeyTest, AShortSeedNeverBreaksTheClientNorThePlayButton) {
    StartUp(7);
    Play(4.0, 1.0);
    ExpectNoGrowth(kHeapBound, kObjectBound);
}

class MonkeyHourTest : public MonkeyFixture, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(MonkeyHourTest, DISABLED_AnHourNeverBreaksTheClientNorThePlayButtonNorGrowsTheHeap) {
    StartUp(GetParam());
    Play(60.0, 5.0);
    ExpectNoGrowth(kHeapBound, kObjectBound);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyHourTest, testing::Values(1u, 2u, 3u, 4u));

}  // namespace
}  // namespace Mitosa::App::Testing
