/*
 * Checks helpers for UTF-8 text: length limits in UTF-16 units, letter case, trimming, comparison,
 * splitting and number parsing. Some tests also feed malformed bytes, which the limits replace and
 * trimming keeps. Number parsing answers with an empty optional for text it refuses.
 */
#include "engine/base/text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Mitosa {
namespace {

TEST(Text, LimitsCountUtf16UnitsAndNeverCutACharacter) {
    const std::string text =
        "ab\xF0\x9F\x98\x80"
        "c";  // a, b, an emoji of two units, c
    EXPECT_EQ(Utf16Length(text), 5u);
    EXPECT_EQ(Utf16Length("Привет"), 6u);
    // The emoji takes units 3 and 4, so a limit of 3 falls inside it and drops it whole; from the
    // end, a limit of 2 does the same.
    EXPECT_EQ(KeepFirstUtf16(text, 3), "ab");
    EXPECT_EQ(KeepFirstUtf16(text, 4), "ab\xF0\x9F\x98\x80");
    EXPECT_EQ(KeepLastUtf16(text, 2), "c");
    EXPECT_EQ(KeepLastUtf16(text, 3),
              "\xF0\x9F\x98\x80"
              "c");
    EXPECT_EQ(KeepFirstUtf16("Привет", 3), "При");
    EXPECT_EQ(KeepLastUtf16("Привет", 3), "вет");
    EXPECT_EQ(KeepFirstUtf16("abc", 10), "abc");
    // Malformed bytes are read as replacement characters instead of throwing.
    EXPECT_EQ(Utf16Length("a\xFF"
                          "b"),
              3u);
    EXPECT_EQ(KeepFirstUtf16("\xD0", 5), "\xEF\xBF\xBD");
}

TEST(Text, ChangesCaseOfLatinGreekAndCyrillic) {
    EXPECT_EQ(ToUpper("привет, мир! ёж ѣ ґ"), "ПРИВЕТ, МИР! ЁЖ Ѣ Ґ");
    EXPECT_EQ(ToLower("ПРИВЕТ ЁЖ Ӏ"), "привет ёж ӏ");
    // Case is not a fixed distance: ß stays as it is, and ÿ must become Ÿ, although ß is what lies
    // 0x20 below it.
    EXPECT_EQ(ToUpper("café straße ÿ ł"), "CAFÉ STRAßE Ÿ Ł");
    EXPECT_EQ(ToLower("ÀÉÎÕÜ Ÿ Ł"), "àéîõü ÿ ł");
    EXPECT_EQ(ToUpper("αβγ ς ά"), "ΑΒΓ Σ Ά");
    // × and ÷ lie 0x20 apart among the Latin-1 letters but have no case.
    EXPECT_EQ(ToUpper("9 × ÷ 日本"), "9 × ÷ 日本");
}

TEST(Text, TrimsUnicodeWhiteSpace) {
    EXPECT_EQ(Trim("\xC2\xA0 hi there\xE3\x80\x80\n"), "hi there");
    EXPECT_EQ(TrimStart("\t x "), "x ");
    EXPECT_EQ(TrimEnd(" x \xE2\x80\xA8"), " x");
    EXPECT_EQ(Trim(" \t "), "");
    EXPECT_EQ(TrimEnd("x\x80"), "x\x80");
    // Bytes that start no well-formed character are kept as they are, at either end.
    EXPECT_EQ(Trim(" \xC1<name"), "\xC1<name");
    EXPECT_EQ(Trim("\xB0\xD0 x"), "\xB0\xD0 x");
    // These are the first two bytes of the ideographic space trimmed above, not a whole character.
    EXPECT_EQ(TrimStart("\xE3\x80"), "\xE3\x80");
}

TEST(Text, ComparesOrdinallyOrAsAReaderSorts) {
    EXPECT_GT(CompareOrdinal("apple", "Banana"), 0);
    EXPECT_LT(CompareCulture("apple", "Banana"), 0);
    // ё sorts ahead of ж, although its code point comes after those of both ж and Ж.
    EXPECT_LT(CompareCulture("ёж", "Жук"), 0);
    EXPECT_GT(CompareCulture("ёж", "Еж"), 0);
    EXPECT_GT(CompareCulture("a", "A"), 0);
    EXPECT_EQ(CompareCulture("Mitosa", "Mitosa"), 0);
    // Case breaks ties between equal letters; here the missing third letter decides first.
    EXPECT_LT(CompareCulture("ab", "ABC"), 0);
    EXPECT_TRUE(EqualsIgnoreCase("Ёлка", "ёЛКА"));
    EXPECT_TRUE(StartsWith("UI/Menu", "UI/"));
    EXPECT_TRUE(EndsWith("file.png", ".png"));
    EXPECT_TRUE(Contains("a<b>c", "<b>"));
}

TEST(Text, SplitsAndJoins) {
    // Each character of the second argument separates by itself, so the comma and the space leave
    // an empty piece between them.
    EXPECT_EQ(Split("1, 2", ", "), (std::vector<std::string>{"1", "", "2"}));
    EXPECT_EQ(Split("", ","), (std::vector<std::string>{""}));
    const std::vector<std::string> pieces{"a", "b", "c"};
    EXPECT_EQ(Join(", ", pieces), "a, b, c");
}

TEST(Text, ParsesInvariantNumbers) {
    struct Case {
        std::string_view Text;
        NumberStyle Style;
        std::optional<double> Expected;
    };
    // Any differs from Float here in taking thousands commas, though not a leading one. Overflow
    // gives an infinity and underflow gives zero; neither is refused.
    const Case cases[] = {
        {"1.5", NumberStyle::Float, 1.5},
        {" -1.5e3 ", NumberStyle::Float, -1500.0},
        {"+.5", NumberStyle::Float, 0.5},
        {"5.", NumberStyle::Float, 5.0},
        {"1,234.5", NumberStyle::Any, 1234.5},
        {"1,234.5", NumberStyle::Float, std::nullopt},
        {",5", NumberStyle::Any, std::nullopt},
        {"1e", NumberStyle::Float, std::nullopt},
        {"1.5f", NumberStyle::Float, std::nullopt},
        {"", NumberStyle::Float, std::nullopt},
        {"-", NumberStyle::Float, std::nullopt},
        {"1 2", NumberStyle::Float, std::nullopt},
        {"0x10", NumberStyle::Any, std::nullopt},
        {"1e400", NumberStyle::Float, std::numeric_limits<double>::infinity()},
        {"-1e400", NumberStyle::Float, -std::numeric_limits<double>::infinity()},
        {"1e-400", NumberStyle::Float, 0.0},
        {"-Infinity", NumberStyle::Float, -std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseNumber(c.Text, c.Style), c.Expected) << c.Text;
    // NaN equals nothing, itself included, so it has no place in the table; value_or(0) makes a
    // refusal fail here too.
    EXPECT_TRUE(std::isnan(ParseNumber("NaN").value_or(0)));

    EXPECT_EQ(ParseInteger(" -42 "), -42);
    EXPECT_EQ(ParseInteger("+7"), 7);
    EXPECT_EQ(ParseInteger("1.5"), std::nullopt);
    EXPECT_EQ(ParseInteger("+-1"), std::nullopt);
    // Unlike ParseNumber, this refuses a value out of range.
    EXPECT_EQ(ParseInteger("99999999999999999999"), std::nullopt);
}

}  // namespace
}  // namespace Mitosa
