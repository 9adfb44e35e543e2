/*
 * Converts between time units and whole ticks, does checked arithmetic on them and formats them as
 * text. The From functions all go through TicksOf, and results that don't fit in 64 bits throw.
 */
#include "engine/base/time_span.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Mitosa {

std::int64_t TicksOf(double units, std::int64_t ticksPerUnit) {
    const double ticks = std::round(units * static_cast<double>(ticksPerUnit));
    // 2^63 is the first double past the range; every double below it converts exactly.
    constexpr double kLimit = 9223372036854775808.0;
    // Written as a negated range test so that not-a-number, which fails both comparisons, throws
    // too. The check has to come before the cast, which is undefined for a double out of range.
    // Exactly -2^63 is also refused here, though FromTicks accepts it.
    if (!(ticks > -kLimit && ticks < kLimit)) throw std::out_of_range("Time span out of range");
    return static_cast<std::int64_t>(ticks);
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(TicksOf(seconds, kTicksPerSecond));
}

TimeSpan TimeSpan::FromMinutes(double minutes) {
    return TimeSpan(TicksOf(minutes, kTicksPerMinute));
}

TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(TicksOf(hours, kTicksPerHour));
}

TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(TicksOf(days, kTicksPerDay));
}

std::string TimeSpan::ToString() const {
    // The magnitude as unsigned, which also holds that of the most negative span.
    const std::uint64_t ticks =
        _ticks < 0 ? 0 - static_cast<std::uint64_t>(_ticks) : static_cast<std::uint64_t>(_ticks);
    const std::uint64_t days = ticks / kTicksPerDay;
    std::string text = _ticks < 0 ? "-" : "";
    if (days > 0) text += fmt::format("{}.", days);
    // For 90061.5 seconds the text is "1.01:01:01.5000000": one day is split off above, and each
    // remainder keeps only its own part.
    text += fmt::format("{:02}:{:02}:{:02}", ticks / kTicksPerHour % 24, ticks / kTicksPerMinute % 60,
                        ticks / kTicksPerSecond % 60);
    if (const std::uint64_t fraction = ticks % kTicksPerSecond; fraction > 0) text += fmt::format(".{:07}", fraction);
    return text;
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t sum = 0;
    // The builtin reports overflow instead of running into undefined signed arithmetic.
    if (__builtin_add_overflow(_ticks, other._ticks, &sum)) throw std::out_of_range("Time span out of range");
    return TimeSpan(sum);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(_ticks, other._ticks, &difference)) throw std::out_of_range("Time span out of range");
    return TimeSpan(difference);
}

TimeSpan TimeSpan::operator-() const {
    // Going through the checked subtraction makes negating the most negative span throw.
    return TimeSpan() - *this;
}

}  // namespace Mitosa
