/*
 * Pins down the range, the text form and the clock of DateTime, and the parts and text of
 * TimeSpan. Both count ticks, ten million to the second, in a signed 64-bit number, so many cases
 * sit at the ends of that range or of the calendar. Arithmetic and construction outside the range
 * throw, while parsing bad text gives an empty optional.
 */
#include "engine/base/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/base/clock.h"
#include "engine/base/services.h"

namespace Mitosa {
namespace {

TEST(DateTime, StaysWithinYearsOneTo9999) {
    EXPECT_EQ(DateTime(1, 1, 1), DateTime::MinValue);
    EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue.Year(), 9999);
    EXPECT_THROW((void)DateTime::MinValue.AddSeconds(-1), std::out_of_range);
    EXPECT_THROW((void)DateTime::MaxValue.AddTicks(1), std::out_of_range);
    // 1e12 days are about 8.6e23 ticks, far beyond 64 bits, so the range has to be checked before
    // the conversion to an integer.
    EXPECT_THROW((void)DateTime::MinValue.AddDays(1e12), std::out_of_range);
    // The sum would overflow a signed 64-bit integer, which is undefined in C++, so it must be
    // refused before adding.
    EXPECT_THROW((void)DateTime::MaxValue.AddTicks(std::numeric_limits<std::int64_t>::max()), std::out_of_range);
    // NaN compares false with everything, so a test for "too small or too large" alone would let
    // it through.
    EXPECT_THROW((void)DateTime::MinValue.AddSeconds(std::nan("")), std::out_of_range);
    EXPECT_THROW((void)DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW((void)DateTime(10000, 1, 1), std::out_of_range);
    EXPECT_THROW((void)DateTime::FromTicks(-1), std::out_of_range);
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1).Day(), 29);
    // 9,999,999 ticks are one short of a second, so the maximum is the very last tick of year
    // 9999.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59).AddTicks(9'999'999), DateTime::MaxValue);
}

TEST(DateTime, RoundTripsThroughIso8601) {
    // The odd ticks fill all seven decimals, so a loss of even one tick would show in the text.
    const DateTime utc = DateTime(2024, 5, 1, 12, 34, 56, DateTimeKind::Utc).AddTicks(1'234'567);
    EXPECT_EQ(utc.ToIso8601(), "2024-05-01T12:34:56.1234567Z");
    const auto parsed = DateTime::ParseIso8601(utc.ToIso8601());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, utc);
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);

    EXPECT_EQ(DateTime::MinValue.ToIso8601(), "0001-01-01T00:00:00.0000000");
    EXPECT_EQ(DateTime::ParseIso8601("0001-01-01T00:00:00.0000000"), DateTime::MinValue);

    // The comparison is made in UTC, so it does not depend on the time zone of the machine.
    const DateTime local = utc.ToLocalTime();
    const auto localBack = DateTime::ParseIso8601(local.ToIso8601());
    ASSERT_TRUE(localBack);
    EXPECT_EQ(localBack->Kind(), DateTimeKind::Local);
    EXPECT_EQ(localBack->ToUniversalTime(), utc);

    const auto offset = DateTime::ParseIso8601("2024-05-01T12:00:00+02:00");
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->ToUniversalTime(), DateTime(2024, 5, 1, 10, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(DateTime::ParseIso8601("2024-05-01"), DateTime(2024, 5, 1));
    EXPECT_EQ(DateTime::ParseIso8601("2024-05-01T10:00:00.5Z")->Millisecond(), 500);

    // In order: month 13, hour 25, no seconds, a point without digits, text after the Z, an offset
    // that puts the moment an hour before the minimum, and nothing at all.
    for (const char* bad : {"2024-13-01", "2024-05-01T25:00:00", "2024-05-01T10:00", "2024-05-01T10:00:00.Z",
                            "2024-05-01T10:00:00Zx", "0001-01-01T00:00:00+01:00", ""}) {
        EXPECT_FALSE(DateTime::ParseIso8601(bad)) << bad;
    }
}

TEST(DateTime, NowFollowsTheEngineClock) {
    // Services::Get is static and finds the clock through this object, so it must live until the
    // test ends although it is not named again.
    Services engine;
    Services::Get<Clock>().MakeVirtual();
    const DateTime before = DateTime::UtcNow();
    EXPECT_EQ(before.Kind(), DateTimeKind::Utc);
    Services::Get<Clock>().Advance(90);
    // Virtual time moves by Advance, so the difference is exact and needs no tolerance.
    EXPECT_EQ((DateTime::UtcNow() - before).TotalSeconds(), 90);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
}

TEST(TimeSpan, ShowsItsParts) {
    // 90061.5 is 86400 + 3600 + 60 + 1.5: one day, one hour, one minute and one and a half
    // seconds.
    const TimeSpan span = TimeSpan::FromSeconds(90061.5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 1);
    EXPECT_EQ(span.Seconds(), 1);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 90061.5);
    EXPECT_EQ(span.ToString(), "1.01:01:01.5000000");
    EXPECT_EQ(TimeSpan::FromSeconds(3725).ToString(), "01:02:05");
    EXPECT_EQ(TimeSpan::FromSeconds(-5).ToString(), "-00:00:05");
    // The parts of a negative span are negative too, while its text shows the sign once, in front.
    EXPECT_EQ(TimeSpan::FromSeconds(-5).Seconds(), -5);
    // The lowest 64-bit value has no positive counterpart: its text cannot be made by negating it
    // first, and the negation below throws.
    EXPECT_EQ(TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::min()).ToString(), "-10675199.02:48:05.4775808");
    EXPECT_EQ(DateTime(2024, 1, 2) - DateTime(2024, 1, 1), TimeSpan::FromDays(1));
    EXPECT_THROW((void)TimeSpan::FromDays(1e300), std::out_of_range);
    EXPECT_THROW((void)-TimeSpan::FromTicks(std::numeric_limits<std::int64_t>::min()), std::out_of_range);
}

}  // namespace
}  // namespace Mitosa
