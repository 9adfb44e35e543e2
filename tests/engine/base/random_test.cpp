/*
 * Checks that a seeded generator repeats itself and keeps to its bounds, both when fetched through
 * Services and when built directly.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "engine/base/services.h"

namespace Mitosa {
namespace {

TEST(Random, TheSameSeedReplaysTheSameNumbers) {
    Services engine;
    Random& random = Services::Get<Random>();
    random.Seed(7);
    const std::array first{random.Range(0, 1000), random.Range(0, 1000), random.Range(0, 1000)};
    random.Seed(7);
    const std::array second{random.Range(0, 1000), random.Range(0, 1000), random.Range(0, 1000)};
    EXPECT_EQ(first, second);
}

TEST(Random, StaysInItsRanges) {
    Random random(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is excluded, so -3 to 3 yields the six values -3 to 2, and 2000 draws
        // must hit them all.
        const int value = random.Range(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 3);
        seen.insert(value);
        // Float bounds may come in reverse order.
        const float fraction = random.Range(2.0f, -1.0f);
        ASSERT_GE(fraction, -1.0f);
        ASSERT_LE(fraction, 2.0f);
    }
    EXPECT_EQ(seen.size(), 6u);
    // An empty range gives back its bound.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1),
              std::numeric_limits<int>::min());

    std::array items{10, 20, 30};
    const int* picked = random.Pick(items);
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(*picked == 10 || *picked == 20 || *picked == 30);
    // Pick returns a pointer, so an empty container can answer with null.
    EXPECT_EQ(random.Pick(std::vector<int>()), nullptr);
}

}  // namespace
}  // namespace Mitosa
