// A length of time in 100 ns ticks.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace Mitosa {

/// A signed duration. Building one past the range of its ticks throws std::out_of_range rather than wrapping.
class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    /// Rounded to the nearest tick; not-a-number and values out of range throw std::out_of_range.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr std::int64_t Ticks() const { return _ticks; }
    double TotalSeconds() const { return static_cast<double>(_ticks) / kTicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(_ticks) / kTicksPerMinute; }
    double TotalHours() const { return static_cast<double>(_ticks) / kTicksPerHour; }
    double TotalDays() const { return static_cast<double>(_ticks) / kTicksPerDay; }
    double TotalMilliseconds() const { return static_cast<double>(_ticks) / kTicksPerMillisecond; }

    /// The parts of the duration, each with its sign: Days is whole days, Hours 0 to 23 and so on.
    int Days() const { return static_cast<int>(_ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>(_ticks / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(_ticks / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(_ticks / kTicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(_ticks / kTicksPerMillisecond % 1000); }

    /// "hh:mm:ss", "d.hh:mm:ss" from one day on, a leading "-" when negative and ".fffffff" when there is a fraction.
    std::string ToString() const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    std::int64_t _ticks = 0;
};

/// Ticks for `units` of `ticksPerUnit`, rounded; throws std::out_of_range past the range of 64 bits.
std::int64_t TicksOf(double units, std::int64_t ticksPerUnit);

}  // namespace Mitosa
