/*
 * Checks how numbers become short texts and how style tags are taken out of strings. The
 * formatters differ in grouping, suffixes and rounding, so the cases sit at the limits where the
 * output changes form. Most are plain calls with an input and the exact text expected.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/base/services.h"
#include "foundation/util/big_number_formatter.h"
#include "foundation/util/number_utils.h"
#include "foundation/util/string_extensions.h"
#include "foundation/util/string_tools.h"

namespace Mitosa::Tools {
namespace {

TEST(StringTools, GroupsDigitsWithAPlainSpaceAndPadsTwoDigits) {
    EXPECT_EQ(StringTools::IntToString(0), "0");
    EXPECT_EQ(StringTools::IntToString(999), "999");
    EXPECT_EQ(StringTools::IntToString(1000), "1 000");
    EXPECT_EQ(StringTools::IntToString(-5), "-5");
    EXPECT_EQ(StringTools::IntToString(-1000), "-1 000");
    // The smallest int has no positive counterpart, so negating it as an int before grouping the
    // digits would overflow.
    EXPECT_EQ(StringTools::IntToString(std::numeric_limits<int>::min()), "-2 147 483 648");
    EXPECT_EQ(StringTools::NumToTwoSignString(7), "07");
    // Values outside 0 to 99 are clamped: -3 becomes 00 and 150 becomes 99.
    EXPECT_EQ(StringTools::NumToTwoSignString(-3), "00");
    EXPECT_EQ(StringTools::NumToTwoSignString(150), "99");
}

TEST(StringTools, HandsOutAnEmptiedScratchSet) {
    Services engine;
    // There is one shared set, emptied on each request. A caller must be done with it before
    // anyone asks again, as its contents are lost.
    auto& first = StringTools::GetTempPreallocatedHashSet();
    first.insert("stale");
    auto& second = StringTools::GetTempPreallocatedHashSet();
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.empty());
}

TEST(BigNumberFormatter, KeepsOneToThreeDigitsAndOneDecimal) {
    // One decimal is shown until the scaled value reaches 99.9, from where it is a whole number:
    // 99'899 gives 99.9K but 99'900 gives 100K. The suffix is chosen before rounding, so 999'999
    // becomes 1000K and not 1M. A zero decimal is dropped, and negative values get no suffix.
    const std::pair<std::int64_t, std::string_view> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {99'899, "99.9K"},
        {99'900, "100K"},
        {99'950, "100K"},
        {999'999, "1000K"},
        {1'234'567, "1.2M"},
        {2'000'000, "2M"},
        {123'456'789, "123M"},
        {1'000'000'000, "1G"},
        {std::numeric_limits<std::int64_t>::max(), "9.2E"},
        {-5000, "-5000"},
        // Printed whole: a detour through a float and a 32-bit integer would overflow.
        {-5'000'000'000, "-5000000000"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(BigNumberFormatter::Format(value), expected) << value;
    EXPECT_EQ(BigNumberFormatter::GetSymbolSafe(8), "Y");
    // Past the last symbol the text is the power of ten, three per step: 9 times 3 is 27.
    EXPECT_EQ(BigNumberFormatter::GetSymbolSafe(9), "e+27");
}

TEST(NumberUtils, ShowsTheClanScoreWithTwoDecimalsOneStepLow) {
    EXPECT_EQ(NumberUtils::FormatBigExp(1'234'567), "1.23K");
    // 499'999'999 divided by a million is 499.999999, cut to 499.99 and not rounded. From
    // 500'000'000 the next suffix is used, so the divisor is a thousand times larger and the
    // result is 0.50M.
    EXPECT_EQ(NumberUtils::FormatBigExp(499'999'999), "499.99K");
    EXPECT_EQ(NumberUtils::FormatBigExp(500'000'000), "0.50M");
    EXPECT_EQ(NumberUtils::FormatBigExp(750'000'000'000), "0.75G");
    EXPECT_EQ(NumberUtils::FormatBigExp(0), "0.00K");
}

TEST(StringExtensions, StripsStyleTagsAndKeepsOthers) {
    // Tags are matched by their whole name, so bb is not taken for b, and an unclosed tag is left
    // as text. The noparse tags stay, but do not protect the tag between them.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"plain name", "plain name"},
        {"<color=#FF0000>Red</color>", "Red"},
        {"<b><i>Bold</i></b> <u>u</u> <s>s</s> <size=40>big</size>", "Bold u s big"},
        {"<noparse><b></noparse>", "<noparse></noparse>"},
        {"a < b", "a < b"},
        {"<color=red no end", "<color=red no end"},
        {"<bb>", "<bb>"},
        // One pass: a tag put together by a removal stays.
        {"<<b>b>", "<b>"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(StringExtensions::StripRichTags(std::string(text)), expected) << text;
    }
}

}  // namespace
}  // namespace Mitosa::Tools
