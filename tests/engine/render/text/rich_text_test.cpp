/*
 * Checks ParseRichText, which turns UTF-8 text with tags into a list of styled characters. Parse
 * calls it with a fixed base style and Codes strips the result down to its code points, so one
 * test can compare what is shown and the next the style at each index. The last test feeds it
 * broken UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/text/rich_text.h"

namespace Mitosa {
namespace {

constexpr Color32 kBase{255, 255, 255, 255};

std::u32string Codes(const std::vector<StyledCharacter>& characters) {
    std::u32string codes;
    for (const StyledCharacter& character : characters) codes.push_back(character.Code);
    return codes;
}

std::vector<StyledCharacter> Parse(std::string_view text, bool markup = true) {
    std::vector<StyledCharacter> out;
    ParseRichText(text, markup, 24.0f, FontStyle::Regular, kBase, out);
    return out;
}

struct ShownCase {
    const char* Text;
    bool Markup;
    std::u32string Shown;
};

TEST(RichTextTest, ShowsTheTextWithoutTheTagsItKnowsAndEverythingElseAsWritten) {
    // Known tags vanish, even closing ones that were never opened; a tag with an unknown name or a
    // bad value stays as text. In the case of doubled brackets only the inner tag goes, which
    // leaves the outer pair.
    const ShownCase cases[] = {
        {"<b>Bold</b> <i>it</i>", true, U"Bold it"},
        {"<color=#FF0000>R</color><size=50%>s</size><u>u</u><s>s</s>", true, U"Rsus"},
        {"<noparse><b>Ёжик</b></noparse>!", true, U"<b>Ёжик</b>!"},
        {"<NOPARSE><color=red>never closed", true, U"<color=red>never closed"},
        {"a<b", true, U"a<b"},
        {"<unknown>x", true, U"<unknown>x"},
        {"<color=#zz>x</color>", true, U"<color=#zz>x"},
        {"<size=-3>x<size=big>", true, U"<size=-3>x<size=big>"},
        {"</b></color></size>x", true, U"x"},
        {"<<b>>", true, U"<>"},
        {"<b=1>x</b=2>", true, U"<b=1>x</b=2>"},
        {"<b>x</b>", false, U"<b>x</b>"},
    };
    for (const ShownCase& test : cases) EXPECT_EQ(Codes(Parse(test.Text, test.Markup)), test.Shown) << test.Text;
}

TEST(RichTextTest, StylesFollowTheOpenTags) {
    const std::vector<StyledCharacter> out =
        Parse("<b>B<i>X</i></b><color=\"yellow\">Y<color=#00F>Z</color>W</color>V<size=12>s</size><size=200%>L");
    ASSERT_EQ(Codes(out), U"BXYZWVsL");
    EXPECT_EQ(out[0].Style, FontStyle::Bold);
    EXPECT_EQ(out[1].Style, FontStyle::BoldItalic);
    EXPECT_EQ(out[2].Style, FontStyle::Regular);
    EXPECT_EQ(out[2].Colour, (Color32{255, 255, 0, 255}));
    EXPECT_EQ(out[3].Colour, (Color32{0, 0, 255, 255}));
    // Closing the inner colour brings back the enclosing yellow, not the base colour.
    EXPECT_EQ(out[4].Colour, (Color32{255, 255, 0, 255}));
    EXPECT_EQ(out[5].Colour, kBase);
    // Sizes are multiples of the base size, which Parse sets to 24: 12 gives 0.5 and 200% gives 2.
    EXPECT_FLOAT_EQ(out[6].Size, 0.5f);
    EXPECT_FLOAT_EQ(out[5].Size, 1.0f);
    EXPECT_FLOAT_EQ(out[7].Size, 2.0f);
}

TEST(RichTextTest, ReadsEachMalformedByteAsOneReplacementCharacter) {
    struct Case {
        std::string Bytes;
        std::u32string Shown;
    };
    // Overlong forms, surrogates and values above U+10FFFF count as malformed, one replacement for
    // each byte. The literal after \xFF is split so that "b" is not read as a hex digit, and the
    // text with a zero byte needs its length given.
    const Case cases[] = {
        {"Ёж\xE2\x80\xA6", U"Ёж…"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},
        {"cut\xD0", U"cut\uFFFD"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\x80\xE2\x82", U"\uFFFD\uFFFD\uFFFD"},
        {std::string("nul\0!", 5), std::u32string(U"nul\0!", 5)},
    };
    for (const Case& test : cases) EXPECT_EQ(Codes(Parse(test.Bytes)), test.Shown);
}

}  // namespace
}  // namespace Mitosa
