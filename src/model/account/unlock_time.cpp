/*
 * Converts between a duration in seconds and a moment on the local clock, with both results
 * clamped to what their types can hold.
 */
#include "model/account/unlock_time.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Mitosa::Model {

DateTime LocalTimeIn(double seconds) {
    const DateTime now = DateTime::Now();
    // Comparing with the room left before adding keeps an oversized or infinite duration away from
    // AddSeconds.
    const double room = (seconds >= 0 ? (DateTime::MaxValue - now) : (now - DateTime::MinValue)).TotalSeconds();
    if (std::abs(seconds) >= room) return seconds >= 0 ? DateTime::MaxValue : DateTime::MinValue;
    return now.AddSeconds(seconds);
}

std::int32_t SecondsUntil(const DateTime& till) {
    const double seconds = std::floor((till - DateTime::Now()).TotalSeconds());
    // Clamped while still a double, because casting an out-of-range double to an integer is
    // undefined.
    return static_cast<std::int32_t>(
        std::clamp(seconds, 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace Mitosa::Model
