/*
 * Formats durations in two ways. `TimeStringUtils` gives a fixed minutes-and-seconds form that
 * needs no language. `TimeUtils` breaks the seconds into units with `Split` and fills in formats
 * from the "Common" table, which `UpdateLocalizations` caches until the language changes; both of
 * its conversions call that before they use a format.
 */
#include "ui/localization/time_strings.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/format.h"
#include "engine/base/services.h"
#include "foundation/util/string_tools.h"
#include "ui/localization/localization_key.h"
#include "ui/localization/localization_service.h"

namespace Mitosa::Core::Localization {

std::string TimeStringUtils::TimeToMMSS(long long timeSeconds) {
    // 125 gives 125 / 60 = 2 and 125 % 60 = 5, so "02:05". The minutes are clamped while still 64
    // bits wide, because narrowing a huge count to `int` first could turn it into any number.
    std::string text =
        Tools::StringTools::NumToTwoSignString(static_cast<int>(std::clamp<long long>(timeSeconds / 60, -1, 100)));
    text += ':';
    text += Tools::StringTools::NumToTwoSignString(static_cast<int>(timeSeconds % 60));
    return text;
}

std::string TimeStringUtils::TimeToMMSS(std::optional<float> timeSeconds) {
    if (!timeSeconds) return "--:--";
    // Out of range or not a number: held at the ends, which the two-digit form clamps anyway.
    const float value = std::isnan(*timeSeconds) ? 0.0f : std::clamp(*timeSeconds, -1e9f, 1e9f);
    // The cast drops the fraction: 59.9 becomes 59 and shows "00:59".
    return TimeToMMSS(static_cast<long long>(value));
}

}  // namespace Mitosa::Core::Localization

namespace Mitosa {

namespace {

using Core::Localization::LocalizationKey;
using Core::Localization::LocalizationService;

/// The six formats and the language they were read for, per engine.
struct TimeFormats {
    // Empty until the first successful read; the English formats below serve until then.
    std::optional<std::string> LastLanguage;
    std::string YD = "{0}yr {1}d";
    std::string DH = "{0}d {1}h";
    std::string HM = "{0}h {1}m";
    std::string MS = "{0}m {1}s";
    std::string S = "{0}s";
    std::string TimerLong = "{0}d {1}:{2}:{3}";
};

TimeFormats& Formats() {
    return Services::Get<TimeFormats>();
}

struct Units {
    std::int64_t Years = 0, Days = 0, Hours = 0, Minutes = 0, Seconds = 0;
};

/// Whole units, largest first, by integer division, so that no remainder can come out negative.
Units Split(std::int32_t sec, bool years) {
    // A negative duration counts as 0.
    std::int64_t rest = std::max<std::int32_t>(sec, 0);
    Units units;
    // Takes as many whole units as fit and leaves the remainder in `rest`, so the calls must run
    // from the largest unit down. 90061 gives 1 day and leaves 3661, then 1 hour and 61, then 1
    // minute and 1 second.
    const auto take = [&](std::int64_t length) {
        const std::int64_t count = rest / length;
        rest -= count * length;
        return count;
    };
    // A year is 365 days here. Without years the days simply run on: 34128000 seconds are 1 year
    // and 30 days, or 395 days.
    if (years) units.Years = take(31'536'000);
    units.Days = take(86'400);
    units.Hours = take(3'600);
    units.Minutes = take(60);
    units.Seconds = rest;
    return units;
}

std::string TwoDigits(std::int64_t value) {
    return Format("{0:00}", value);
}

}  // namespace

std::int32_t TimeUtils::GetGMTInSec() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds));
}

void TimeUtils::UpdateLocalizations() {
    TimeFormats& formats = Formats();
    // `LastLanguage` is left alone, so the next call tries again once the tables have been read.
    if (!LocalizationService::Initialized()) return;
    const std::string language = LocalizationService::LocaleCode();
    if (formats.LastLanguage == language) return;
    // For a missing entry the key's own text, "Common\Time/format_yd", becomes the format; it has
    // no places, so no numbers would show.
    formats.YD = LocalizationKey("Common", "Time/format_yd").Localized(false);
    formats.DH = LocalizationKey("Common", "Time/format_dh").Localized(false);
    formats.HM = LocalizationKey("Common", "Time/format_hm").Localized(false);
    formats.MS = LocalizationKey("Common", "Time/format_ms").Localized(false);
    formats.S = LocalizationKey("Common", "Time/format_s").Localized(false);
    formats.TimerLong = LocalizationKey("Common", "Time/format_timer_long").Localized(false);
    // Set after the six reads, so a read that throws does not mark the language as done.
    formats.LastLanguage = language;
}

std::string TimeUtils::ConvertSecondsToString(std::int32_t sec) {
    UpdateLocalizations();
    const TimeFormats& formats = Formats();
    const Units units = Split(sec, true);
    // Only the largest unit that is not zero and the one below it are shown: 90061 seconds give
    // "1d 1h" with the default format, without the minute and the second.
    if (units.Years > 0) return Format(formats.YD, units.Years, units.Days);
    if (units.Days > 0) return Format(formats.DH, units.Days, units.Hours);
    if (units.Hours > 0) return Format(formats.HM, units.Hours, units.Minutes);
    if (units.Minutes > 0) return Format(formats.MS, units.Minutes, units.Seconds);
    return Format(formats.S, units.Seconds);
}

std::string TimeUtils::ConvertSecondsToTimerString(std::int32_t sec) {
    UpdateLocalizations();
    // No years, as the timer format has no place for them: 400 days show as 400.
    const Units units = Split(sec, false);
    if (units.Days > 0) {
        // Padded beforehand, because the default format has plain places such as {1}: 93784
        // seconds give "1d 02:03:04".
        return Format(Formats().TimerLong, units.Days, TwoDigits(units.Hours), TwoDigits(units.Minutes),
                      TwoDigits(units.Seconds));
    }
    // Below one day the layout is fixed and the same in all languages: 3661 seconds give
    // "01:01:01", and 125 give "00:02:05" in the next case.
    if (units.Hours > 0) return Format("{0:00}:{1:00}:{2:00}", units.Hours, units.Minutes, units.Seconds);
    if (units.Minutes > 0) return Format("00:{0:00}:{1:00}", units.Minutes, units.Seconds);
    return Format("00:00:{0:00}", units.Seconds);
}

}  // namespace Mitosa
