/*
 * Checks how durations are turned into text: as minutes and seconds, in the two largest units, and
 * as a countdown. The minutes form needs no engine, while the unit forms take their wording from
 * the current language and run on the localization fixture. The last test depends on its order,
 * since it changes a table between two reads to show that the formats are kept until the language
 * changes.
 */
#include "ui/localization/time_strings.h"

#include <gtest/gtest.h>

#include "engine/localization/localization_settings.h"
#include "localization_fixture.h"

namespace Mitosa::Testing {
namespace {

using Core::Localization::TimeStringUtils;

TEST(TimeStringsTest, MinutesAndSeconds) {
    const std::pair<long long, std::string_view> cases[] = {
        {125, "02:05"}, {5999, "99:59"}, {6000, "99:00"}, {0, "00:00"}, {-5, "00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeStringUtils::TimeToMMSS(seconds), text) << seconds;
    EXPECT_EQ(TimeStringUtils::TimeToMMSS(std::optional<float>()), "--:--");
    EXPECT_EQ(TimeStringUtils::TimeToMMSS(std::optional<float>(59.9f)), "00:59");
}

class TimeUtilsTest : public LocalizationTest {};

TEST_F(TimeUtilsTest, DurationsInTheBuiltInFormats) {
    // Two neighbouring units are shown and the rest is dropped: 3661 is 1 h, 1 min and 1 s, shown
    // as "1h 1m". A year is 365 days, so 31,708,800 leaves 172,800 seconds, which is 2 days.
    const std::pair<std::int32_t, std::string_view> cases[] = {
        {0, "0s"},
        {59, "59s"},
        {60, "1m 0s"},
        {3661, "1h 1m"},
        {90061, "1d 1h"},
        {31'536'000, "1yr 0d"},
        {31'708'800, "1yr 2d"},
        // Whole-number division: single precision would round these up and leave a negative remainder.
        {31'535'999, "364d 23h"},
        {17'279'999, "199d 23h"},
        {-3, "0s"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeUtils::ConvertSecondsToString(seconds), text) << seconds;
}

TEST_F(TimeUtilsTest, Countdowns) {
    const std::pair<std::int32_t, std::string_view> cases[] = {
        {5, "00:00:05"}, {65, "00:01:05"}, {3600, "01:00:00"}, {90061, "1d 01:01:01"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(TimeUtils::ConvertSecondsToTimerString(seconds), text) << seconds;
    }
}

TEST_F(TimeUtilsTest, FollowsTheLanguageAndReadsTheTablesOncePerLanguage) {
    SetLocale("ru");
    EXPECT_EQ(TimeUtils::ConvertSecondsToString(3661), "1ч 1м");
    // A table changed behind the service's back is not read again while the language stays.
    StringTable changed("Common", "ru");
    // Had the format been read again, the next check would see this wording instead of "1ч 1м".
    changed.Set("Time/format_hm", "{0} часов");
    LocalizationSettings::Current().AddTable(std::move(changed));
    EXPECT_EQ(TimeUtils::ConvertSecondsToString(3661), "1ч 1м");
    SetLocale("fr");
    EXPECT_EQ(TimeUtils::ConvertSecondsToString(90061), "1j 1h");
}

}  // namespace
}  // namespace Mitosa::Testing
