// A calendar date and time in 100 ns ticks from the start of year 1 to the end of year 9999.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/enum.h"
#include "engine/base/time_span.h"

namespace Mitosa {

enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };
REFLECT_ENUM(DateTimeKind, Unspecified, Utc, Local)

/// A point on the proleptic Gregorian calendar with the kind of clock it was read from. Every operation that would
/// leave years 1 to 9999 throws std::out_of_range; none wraps. Comparison looks at the ticks only, as the kinds
/// are the caller's business. "Now" comes through the engine clock, so a virtual clock moves it.
class DateTime {
public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    static const DateTime MinValue;
    static const DateTime MaxValue;

    /// MinValue.
    constexpr DateTime() = default;
    /// Throws std::out_of_range for a day that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();
    static DateTime Now();

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr DateTimeKind Kind() const { return _kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(_ticks / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(_ticks / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(_ticks / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(_ticks / TimeSpan::kTicksPerMillisecond % 1000); }
    /// Midnight of the same day, same kind.
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::kTicksPerDay, _kind); }
    TimeSpan TimeOfDay() const { return TimeSpan::FromTicks(_ticks % TimeSpan::kTicksPerDay); }

    DateTime Add(TimeSpan span) const;
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    /// Local to UTC and back by the machine's time zone; an unspecified time counts as local for the first and as
    /// UTC for the second.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    /// "2024-05-01T12:34:56.1234567" with "Z" for UTC and the offset ("+03:00") for local time.
    std::string ToIso8601() const;
    /// Reads what ToIso8601 writes, with one to seven fraction digits or none, and a time that may be left out. A
    /// time with an offset becomes local time.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    TimeSpan operator-(const DateTime& other) const { return TimeSpan::FromTicks(_ticks - other._ticks); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    constexpr bool operator==(const DateTime& other) const { return _ticks == other._ticks; }
    constexpr auto operator<=>(const DateTime& other) const { return _ticks <=> other._ticks; }

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {}

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{};
inline constexpr DateTime DateTime::MaxValue{kMaxTicks, DateTimeKind::Unspecified};

}  // namespace Mitosa
