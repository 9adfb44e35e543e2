/*
 * Turns calendar fields, the wall clock and ISO 8601 text into one tick count, and that count back
 * into fields, text and other time zones. std::chrono does the calendar work in whole days, with
 * the time of day as the remainder within a day. The private constructor takes ticks unchecked, so
 * each path to it first passes CheckedTicks, which throws, or clamps, as the two zone conversions
 * do. The zone is not stored: a local time has its offset looked up again whenever it is needed.
 * Parsing reuses the same constructors and turns their exceptions into an empty result.
 */
#include "engine/base/date_time.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <stdexcept>

#include "engine/base/clock.h"

namespace Mitosa {
namespace {

using namespace std::chrono;

/// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kDaysBeforeUnixEpoch = 719'162;
// The Unix epoch on this scale, 621'355'968'000'000'000 ticks. It is subtracted on the way to
// time_t and added on the way back from the wall clock.
constexpr std::int64_t kUnixEpochTicks = kDaysBeforeUnixEpoch * TimeSpan::kTicksPerDay;
constexpr std::int64_t kTicksPerMicrosecond = 10;

// Both ends are allowed: 0 is the first tick of year 1 and kMaxTicks the last of year 9999.
std::int64_t CheckedTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::kMaxTicks) throw std::out_of_range("Date and time out of range");
    return ticks;
}

// Needs ticks of zero or more, since the division truncates towards zero and would round a
// negative count up to the wrong day. Ticks 0 give day -719'162 of the Unix count, which is
// 0001-01-01.
year_month_day CalendarDate(std::int64_t ticks) {
    return year_month_day(sys_days(days(ticks / TimeSpan::kTicksPerDay - kDaysBeforeUnixEpoch)));
}

/// How far the machine's local time is ahead of UTC at the UTC time `utcTicks`.
std::int64_t LocalOffsetTicks(std::int64_t utcTicks) {
    const std::time_t seconds = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond);
    std::tm local{};
    // When the system cannot convert the time, local time is taken to equal UTC.
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::kTicksPerSecond;
}

/// The UTC ticks of a local time; at a change of offset the offset in force after it is taken.
std::int64_t UtcTicksOfLocal(std::int64_t localTicks) {
    // The offset depends on the UTC time, which is what is being sought, so it is looked up twice.
    // Take a zone that goes from +1 to +2 hours at 01:00 UTC: local 01:30, read as if it were UTC,
    // finds +2 and guesses 23:30 the day before; the lookup there finds +1 and gives the right
    // 00:30.
    const std::int64_t guess = localTicks - LocalOffsetTicks(localTicks);
    return localTicks - LocalOffsetTicks(guess);
}

/// Reads exactly `count` digits at `at`, moving past them.
std::optional<int> ReadDigits(std::string_view text, std::size_t& at, std::size_t count) {
    // On failure `at` stays where it was, because it moves after the last digit has been accepted.
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    at += count;
    return value;
}

// Moves past `c` when it is next and otherwise leaves `at` alone, so it serves both for required
// separators and for testing optional parts such as "T" or "Z".
bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : _kind(kind) {
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // date.ok() knows the month lengths and leap years: 29 February passes in 2024 and throws in
    // 2023. A second of 60 is refused, so leap seconds cannot be expressed.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || !date.ok() || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw std::out_of_range("Date and time out of range");
    }
    const std::int64_t dayNumber = sys_days(date).time_since_epoch().count() + kDaysBeforeUnixEpoch;
    _ticks = dayNumber * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute +
             second * TimeSpan::kTicksPerSecond;
}

DateTime DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(CheckedTicks(ticks), kind);
}

DateTime DateTime::UtcNow() {
    // The wall clock's count is in microseconds, so the last of the seven fraction digits is zero
    // here.
    const std::int64_t microseconds = Clock::Wall().time_since_epoch().count();
    return DateTime(CheckedTicks(kUnixEpochTicks + microseconds * kTicksPerMicrosecond), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(_ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(_ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(_ticks).day()));
}

DateTime DateTime::Add(TimeSpan span) const {
    return AddTicks(span.Ticks());
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t sum = 0;
    // Two checks are needed: the first catches a sum that does not fit in 64 bits, the second one
    // that fits but lies outside years 1 to 9999.
    if (__builtin_add_overflow(_ticks, ticks, &sum)) throw std::out_of_range("Date and time out of range");
    return DateTime(CheckedTicks(sum), _kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(TicksOf(seconds, TimeSpan::kTicksPerSecond));
}

DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(TicksOf(minutes, TimeSpan::kTicksPerMinute));
}

DateTime DateTime::AddHours(double hours) const {
    return AddTicks(TicksOf(hours, TimeSpan::kTicksPerHour));
}

DateTime DateTime::AddDays(double days) const {
    return AddTicks(TicksOf(days, TimeSpan::kTicksPerDay));
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    // Near the ends of the range the offset would leave it: stop at the end, as a clock reading there would.
    const std::int64_t utc = UtcTicksOfLocal(_ticks);
    return DateTime(utc < 0 ? 0 : (utc > kMaxTicks ? kMaxTicks : utc), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (_kind == DateTimeKind::Local) return *this;
    const std::int64_t local = _ticks + LocalOffsetTicks(_ticks);
    // A clamped time no longer converts back to the one it came from: in a zone at +3 hours, the
    // last three hours of year 9999 in UTC all become kMaxTicks.
    return DateTime(local < 0 ? 0 : (local > kMaxTicks ? kMaxTicks : local), DateTimeKind::Local);
}

std::string DateTime::ToIso8601() const {
    const year_month_day date = CalendarDate(_ticks);
    std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", static_cast<int>(date.year()),
                                   static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), Hour(),
                                   Minute(), Second(), _ticks % TimeSpan::kTicksPerSecond);
    if (_kind == DateTimeKind::Utc) return text + "Z";
    if (_kind == DateTimeKind::Local) {
        // The offset is worked out again from the ticks and cut to whole minutes. The sign is
        // split off first because / and % would both carry it: -330 minutes become 330, then 5 and
        // 30, written "-05:30".
        const std::int64_t offsetMinutes = (_ticks - UtcTicksOfLocal(_ticks)) / TimeSpan::kTicksPerMinute;
        const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        text += fmt::format("{}{:02}:{:02}", offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    }
    return text;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    std::size_t at = 0;
    const auto year = ReadDigits(text, at, 4);
    if (!year || !Expect(text, at, '-')) return std::nullopt;
    const auto month = ReadDigits(text, at, 2);
    if (!month || !Expect(text, at, '-')) return std::nullopt;
    const auto day = ReadDigits(text, at, 2);
    if (!day) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    std::int64_t fraction = 0;
    // Without a "T" the time stays midnight; with one, hours, minutes and seconds are all
    // required.
    if (Expect(text, at, 'T')) {
        const auto h = ReadDigits(text, at, 2);
        if (!h || !Expect(text, at, ':')) return std::nullopt;
        const auto m = ReadDigits(text, at, 2);
        if (!m || !Expect(text, at, ':')) return std::nullopt;
        const auto s = ReadDigits(text, at, 2);
        if (!s) return std::nullopt;
        hour = *h, minute = *m, second = *s;
        if (Expect(text, at, '.')) {
            constexpr int kFractionDigits = 7;
            int digits = 0;
            while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < kFractionDigits) {
                fraction = fraction * 10 + (text[at++] - '0');
                ++digits;
            }
            if (digits == 0) return std::nullopt;
            // Scales a short fraction up to ticks: ".5" reads as 5 and six more zeros make it
            // 5'000'000, half a second. An eighth digit is left unread and fails the check for the
            // end of the text.
            for (; digits < kFractionDigits; ++digits) fraction *= 10;
        }
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    // Kept apart from `kind` so that an offset of zero still counts as one: "+00:00" gives a local
    // time, while "Z" gives UTC.
    std::optional<std::int64_t> offsetTicks;
    if (Expect(text, at, 'Z')) {
        kind = DateTimeKind::Utc;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const bool negative = text[at++] == '-';
        const auto h = ReadDigits(text, at, 2);
        if (!h || !Expect(text, at, ':')) return std::nullopt;
        const auto m = ReadDigits(text, at, 2);
        if (!m || *h > 14 || *m > 59) return std::nullopt;
        offsetTicks = (*h * TimeSpan::kTicksPerHour + *m * TimeSpan::kTicksPerMinute) * (negative ? -1 : 1);
    }
    if (at != text.size()) return std::nullopt;
    try {
        DateTime result = DateTime(*year, *month, *day, hour, minute, second, kind).AddTicks(fraction);
        // Subtracting the offset gives UTC, so 12:00+03:00 is 09:00 UTC, which is then shown in
        // this machine's zone. The instant is kept, but the hour may differ from the one in the
        // text.
        if (offsetTicks) result = DateTime(CheckedTicks(result._ticks - *offsetTicks), DateTimeKind::Utc).ToLocalTime();
        return result;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

}  // namespace Mitosa
