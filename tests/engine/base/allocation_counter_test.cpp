// The counter behind the zero-allocation checks and the benchmark's allocation figure: a count that never moved
// would pass every such check.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "support/allocations.h"

namespace Mitosa::Testing {
namespace {

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MITOSA_NOT_COUNTED 1
#endif
#endif

TEST(AllocationCounterTest, CountsWhatItsOwnThreadAllocatesAndNothingElse) {
    AllocationCounter counter;
    auto one = std::make_unique<int>(1);
    std::vector<int> many(100);
    std::thread([] { auto elsewhere = std::make_unique<int>(2); }).join();
#ifdef MITOSA_NOT_COUNTED
    EXPECT_EQ(counter.Count(), 0u);
#else
    // The thread object's own state is allocated here; what the thread allocates is not.
    EXPECT_GE(counter.Count(), 2u);
    EXPECT_LE(counter.Count(), 3u);
    const AllocationCounter quiet;
    EXPECT_EQ(quiet.Count(), 0u);
#endif
}

}  // namespace
}  // namespace Mitosa::Testing
