// The watch over every test's log keeps what it must answer for, and no more, however long a test logs.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>

#include "engine/base/log.h"
#include "support/heap_usage.h"
#include "support/log_watch.h"

namespace Mitosa {
namespace {

/// Well past what the watch keeps, and long enough that keeping them all would show on the heap.
constexpr int kNoisyLines = 20000;

void LogNoise(int count) {
    for (int i = 0; i < count; ++i) Log::Warning("noise {} from a garbled frame: {}", i, std::string(120, 'x'));
}

TEST(LogWatchTest, DistinctLinesWithoutEndLeaveTheHeapBounded) {
    Testing::AllowLog("noise");
    const std::optional<std::size_t> before = Testing::HeapBytesInUse();
    LogNoise(kNoisyLines);
    const std::optional<std::size_t> after = Testing::HeapBytesInUse();
    if (!before || !after) GTEST_SKIP() << "the allocator keeps no count here";
    // Kept, the lines would take some 4 MB; the watch keeps a few thousand at most.
    EXPECT_LT(*after, *before + (1u << 20));
}

TEST(LogWatchTest, AnAwaitedLineIsKeptPastTheBound) {
    // The test fails at its end unless the line is still there.
    Testing::ExpectLog("the awaited line");
    Testing::AllowLog("noise");
    LogNoise(kNoisyLines / 4);
    Log::Warning("the awaited line");
}

TEST(LogWatchTest, CountingAfterLinesWereLetGoFails) {
    Testing::AllowLog("noise");
    LogNoise(kNoisyLines / 4);
    EXPECT_NONFATAL_FAILURE(Testing::CountLogged("noise"), "cannot count");
}

TEST(LogWatchTest, CountsRepeatsOfOneLine) {
    Testing::AllowLog("noise");
    for (int i = 0; i < 3; ++i) Log::Warning("noise once more");
    EXPECT_EQ(Testing::CountLogged("noise once"), 3);
}

}  // namespace
}  // namespace Mitosa
