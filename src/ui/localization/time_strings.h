// The texts of durations and countdowns that the chat, clan, friends and shop screens show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Mitosa::Core::Localization {

class TimeStringUtils {
public:
    /// Minutes and seconds, two digits each, each held to 0..99: 125 reads "02:05", 6000 reads "99:00".
    static std::string TimeToMMSS(long long timeSeconds);
    /// "--:--" without a value; else the whole seconds toward zero.
    static std::string TimeToMMSS(std::optional<float> timeSeconds);
};

}  // namespace Mitosa::Core::Localization

namespace Mitosa {

/// Durations in the selected language's formats, which are read from the "Common" table on the first conversion
/// after the language changed. Counts below zero read as zero.
class TimeUtils {
public:
    /// Now, as whole seconds since 1970-01-01 UTC, in 32 bits.
    static std::int32_t GetGMTInSec();
    /// The largest unit that is not zero and the next smaller one: "1yr 2d", "1h 1m", "59s".
    static std::string ConvertSecondsToString(std::int32_t sec);
    /// "00:00:05", "01:00:00", and the days in front when there are any: "1d 01:01:01".
    static std::string ConvertSecondsToTimerString(std::int32_t sec);
    /// Reloads the formats when the language changed since the last load; both conversions call it.
    static void UpdateLocalizations();
};

}  // namespace Mitosa
