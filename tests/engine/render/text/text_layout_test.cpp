/*
 * Checks how TextLayout breaks, cuts, aligns and draws text, and how TextLayoutCache reuses the
 * results. Shape sets the lines and glyphs for an area, and Emit then turns them into quads in a
 * draw list. Widths depend on the system's fonts, so expected values are derived from Measure on
 * related strings and not written as numbers. The fixture's LineCharacters turns glyphs back into
 * letters for comparison.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/render/draw_list.h"
#include "engine/render/text/text_fixture.h"
#include "engine/render/text/text_layout_cache.h"
#include "support/allocations.h"

namespace Mitosa {
namespace {

using Testing::TextTest;

// Only characters listed here can be recognised by LineCharacters; a glyph of another one comes
// out as '?'.
constexpr std::u32string_view kAlphabet = U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZЁжикÅçé.…";

class TextLayoutTest : public TextTest {};

TEST_F(TextLayoutTest, WrapsAtSpacesAndBreaksAWordLongerThanTheLine) {
    // The area is one unit wider than the first two words, so "gamma" has to wrap. Spaces are not
    // glyphs, which is why the expected line reads "alphabeta".
    const float alphaBeta = TextLayout::Measure("alpha beta", Settings(), kOpen).x;
    TextLayout layout;
    layout.Shape("alpha beta gamma", Settings(), {0, 0, alphaBeta + 1, kOpen});
    EXPECT_EQ(LineCharacters(layout, kAlphabet), (std::vector<std::u32string>{U"alphabeta", U"gamma"}));
    for (const TextLine& line : layout.Lines()) EXPECT_LE(line.Width, alphaBeta + 1);

    // Half a unit of slack admits five letters but not a sixth, so 13 letters split into 5, 5 and
    // 3.
    const float fiveA = TextLayout::Measure("aaaaa", Settings(), kOpen).x;
    layout.Shape("aaaaaaaaaaaaa", Settings(), {0, 0, fiveA + 0.5f, kOpen});
    EXPECT_EQ(LineCharacters(layout, kAlphabet), (std::vector<std::u32string>{U"aaaaa", U"aaaaa", U"aaa"}));

    // Hard breaks keep empty lines; without wrapping a paragraph stays on one line however narrow the area.
    layout.Shape("a\n\nb\n", Settings(), {0, 0, 1, kOpen});
    // The text has three line breaks and so four lines: "a", an empty one, "b", and the empty one
    // after the last break. An area of width 1, too narrow for a letter, still takes one letter
    // per line.
    EXPECT_EQ(layout.Lines().size(), 4u);
    TextSettings oneLine = Settings();
    oneLine.Wrap = false;
    layout.Shape("alpha beta gamma", oneLine, {0, 0, 10, kOpen});
    EXPECT_EQ(layout.Lines().size(), 1u);
    // The line runs far past the 10 units, yet with the default overflow nothing is cut.
    EXPECT_FALSE(layout.Truncated());
}

TEST_F(TextLayoutTest, MeasuresThePreferredSizeForAWrappingWidth) {
    const Vector2 one = TextLayout::Measure("alpha beta gamma", Settings(), kOpen);
    const Vector2 wrapped = TextLayout::Measure("alpha beta gamma", Settings(), one.x * 0.6f);
    // The measured width is that of the widest line, not the limit passed in, so it comes out
    // smaller than the limit.
    EXPECT_LT(wrapped.x, one.x * 0.6f);
    EXPECT_NEAR(wrapped.y, one.y * 2, 0.01f);
    EXPECT_EQ(TextLayout::Measure("", Settings(), kOpen), Vector2(0.0f));
    // Kerning draws A and V closer than each alone.
    EXPECT_LT(TextLayout::Measure("AV", Settings(), kOpen).x,
              TextLayout::Measure("A", Settings(), kOpen).x + TextLayout::Measure("V", Settings(), kOpen).x);
}

TEST_F(TextLayoutTest, EllipsisEndsTheLastLineThatFits) {
    TextSettings settings = Settings();
    settings.Overflow = TextOverflow::Ellipsis;
    settings.Wrap = false;
    // The width holds exactly six letters. The ellipsis needs some of that room, so fewer remain,
    // but at least "abcd".
    const float width = TextLayout::Measure("abcdef", Settings(), kOpen).x;
    TextLayout layout;
    layout.Shape("abcdefghijklmnop", settings, {0, 0, width, kOpen});
    ASSERT_TRUE(layout.Truncated());
    const std::u32string line = LineCharacters(layout, kAlphabet).front();
    EXPECT_EQ(line.back(), U'…');
    EXPECT_EQ(line.substr(0, 4), U"abcd");
    EXPECT_LE(layout.Lines().front().Width, width + 1e-3f);

    // Cut by height: two lines of three are kept, and the second ends in the ellipsis.
    settings.Wrap = true;
    const float lineHeight = TextLayout::Measure("a", Settings(), kOpen).y;
    // Only one word fits in the width of "gamma", so three lines are wanted, while 2.5 line
    // heights hold two.
    layout.Shape("alpha beta gamma", settings,
                 {0, 0, TextLayout::Measure("gamma", Settings(), kOpen).x, lineHeight * 2.5f});
    const std::vector<std::u32string> lines = LineCharacters(layout, kAlphabet);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].back(), U'…');

    // Truncating leaves out what does not fit and adds nothing; text that fits is left whole.
    settings.Overflow = TextOverflow::Truncate;
    settings.Wrap = false;
    layout.Shape("abcdefghijklmnop", settings, {0, 0, width, kOpen});
    // At the same width as before all six letters stay, as no room is needed for an ellipsis.
    EXPECT_EQ(LineCharacters(layout, kAlphabet).front(), U"abcdef");
    layout.Shape("abc", settings, {0, 0, width, kOpen});
    EXPECT_FALSE(layout.Truncated());
}

TEST_F(TextLayoutTest, EllipsisFollowsTheLastCharacterKeptInItsStyle) {
    // A clan tag's colour leads the text; the cut falls just past a space.
    const std::string_view text = "<color=#FFC83D>[AB]</color> zoezoezoe zoe";
    TextSettings settings = Settings();
    settings.Wrap = false;
    // Measured without the tag, which takes up no width: this is the text that should remain in
    // front of the ellipsis.
    const float kept = TextLayout::Measure("[AB] zoezoezoe", settings, kOpen).x;
    // The two strings differ by one space only, so the subtraction leaves the width of that space.
    const float space = TextLayout::Measure("[AB] zoezoezoe z", settings, kOpen).x -
                        TextLayout::Measure("[AB] zoezoezoez", settings, kOpen).x;
    const float mark = TextLayout::Measure("…", settings, kOpen).x;
    // Room for the text, the ellipsis and half a space. If the space before the cut were kept, the
    // line would not fit: with widths of 100, 10 and 4 the area is 112, and keeping the space
    // would take 114.
    const float width = kept + mark + space * 0.5f;
    settings.Overflow = TextOverflow::Ellipsis;
    // Right alignment is tried too, since a space wrongly counted in the line's width would shift
    // the whole line to the left.
    for (const HorizontalAlignment alignment : {HorizontalAlignment::Left, HorizontalAlignment::Right}) {
        settings.Horizontal = alignment;
        TextLayout layout;
        layout.Shape(text, settings, {0, 0, width, kOpen});
        // The brackets are not in the alphabet, so they appear as '?', and the space does not
        // appear at all.
        ASSERT_EQ(LineCharacters(layout, kAlphabet).front(), U"?AB?zoezoezoe…");
        const TextLine& line = layout.Lines().front();
        // First and Count index the layout's shared glyph array, so this is the last glyph of the
        // line.
        const SetGlyph& ellipsis = layout.Glyphs()[line.First + line.Count - 1];
        EXPECT_NEAR(ellipsis.Pen.x - line.X, kept, 0.01f) << "no space between the text and its ellipsis";
        EXPECT_NEAR(line.Width, kept + mark, 0.01f);
        EXPECT_GE(line.X, -1e-3f);
        EXPECT_LE(line.X + line.Width, width + 1e-3f);
        EXPECT_EQ(ellipsis.Colour, Color32::From(Color::White())) << "the name's colour, not the tag's";
        EXPECT_EQ(layout.Glyphs()[line.First].Colour, Color32::From(*Color::FromHex("#FFC83D")));
    }
}

TEST_F(TextLayoutTest, AlignsLinesInsideTheAreaAndOnAPointWhenOpen) {
    const Rect area{100, 50, 400, 200};
    const float width = TextLayout::Measure("name", Settings(), kOpen).x;
    const float height = TextLayout::Measure("name", Settings(), kOpen).y;
    struct Case {
        HorizontalAlignment Horizontal;
        VerticalAlignment Vertical;
        Vector2 LowerLeft;
    };
    // The y axis points up, so the top of the area is 50 + 200 = 250 and the text's lower edge
    // lies one text height below it. The centre is at x = 100 + 200 = 300 and y = 50 + 100 = 150.
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, {100, 250 - height}},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, {300 - width / 2, 150 - height / 2}},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, {500 - width, 50}},
    };
    TextLayout layout;
    for (const Case& test : cases) {
        TextSettings settings = Settings();
        settings.Horizontal = test.Horizontal;
        settings.Vertical = test.Vertical;
        layout.Shape("name", settings, area);
        EXPECT_NEAR(layout.Bounds().X, test.LowerLeft.x, 1e-3f);
        EXPECT_NEAR(layout.Bounds().Y, test.LowerLeft.y, 1e-3f);
    }
    TextSettings centred = Settings();
    centred.Horizontal = HorizontalAlignment::Center;
    centred.Vertical = VerticalAlignment::Middle;
    // An area without end has no middle, so the text is centred on the area's own point, here the
    // origin.
    layout.Shape("name", centred, {0, 0, kOpen, kOpen});
    EXPECT_NEAR(layout.Bounds().Center().x, 0, 1e-3f);
    EXPECT_NEAR(layout.Bounds().Center().y, 0, 1e-3f);
}

TEST_F(TextLayoutTest, FallsBackPerCharacterAndDrawsABoxWhenNoFaceHasIt) {
    const FontLibrary& fonts = FontLibrary::Current();
    ASSERT_TRUE(fonts.Resolve(U'a', FontStyle::Regular));
    const std::optional<GlyphChoice> symbol = fonts.Resolve(U'☂', FontStyle::Regular);
    ASSERT_TRUE(symbol);
    EXPECT_NE(symbol->Face, fonts.Resolve(U'a', FontStyle::Regular)->Face);
    // A code point from a private use plane, which no face is expected to have. The bytes F3 B0 80
    // 80 in the text below are the same character in UTF-8.
    EXPECT_FALSE(fonts.Resolve(U'\U000F0000', FontStyle::Regular));

    TextLayout layout;
    layout.Shape("a☂\xF3\xB0\x80\x80", Settings(), {0, 0, kOpen, kOpen});
    ASSERT_EQ(layout.Glyphs().size(), 3u);
    EXPECT_FALSE(layout.Glyphs()[1].Missing);
    EXPECT_TRUE(layout.Glyphs()[2].Missing);

    // Two glyph quads and the box's four bars, the bars from the atlas's white patch.
    DrawList list;
    // Glyphs may not all be ready at the first Emit, so it is repeated up to three times until the
    // layout is complete. The list is cleared each time, or the vertices of earlier tries would be
    // counted as well.
    for (int frame = 0; frame < 3 && !layout.Complete(); ++frame) {
        list.Clear();
        layout.Emit(glm::mat4(1.0f), Color::White(), list);
    }
    // Two glyphs and four bars make six quads. The glyphs take vertices 0 to 7, so vertex 8 is the
    // first of the box.
    ASSERT_EQ(list.Vertices.size(), 6u * 4);
    EXPECT_EQ(list.Vertices[0].Kind, VertexKind::Glyph);
    EXPECT_EQ(list.Vertices[8].Kind, VertexKind::Picture);
    EXPECT_EQ(list.Vertices[8].Uv, RenderWorld::Current().GetAtlas().White().Uv.Center());
}

TEST_F(TextLayoutTest, OutlinesAreDrawnFirstWiderThanTheGlyphsAndFakeStylesTheFaceLacks) {
    TextSettings settings = Settings();
    settings.OutlineWidth = 0.05f;
    settings.OutlineColour = Color{0, 0, 1, 1};
    TextLayout layout;
    layout.Shape("ab<b>☂</b>", settings, {0, 0, kOpen, kOpen});
    DrawList list;
    layout.Emit(glm::mat4(1.0f), Color::White(), list);
    ASSERT_TRUE(layout.Complete());
    // Three glyphs are drawn twice: the outlines fill vertices 0 to 11 and the fills 12 to 23. The
    // symbol is the third glyph, so its outline starts at 8 and its fill at 20.
    ASSERT_EQ(list.Vertices.size(), 6u * 4);
    EXPECT_EQ(list.Vertices[0].Tint, (Color32{0, 0, 255, 255}));
    // An Edge of 128 draws a glyph at its own weight, and a lower value draws it wider.
    EXPECT_LT(list.Vertices[0].Edge, 128);
    EXPECT_EQ(list.Vertices[12].Tint, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(list.Vertices[12].Edge, 128);
    // The symbol face has no bold: its glyph is thickened, in outline and fill alike.
    EXPECT_TRUE(layout.Glyphs()[2].FakeBold);
    EXPECT_LT(list.Vertices[20].Edge, 128);
    // The symbol's outline is widened twice, by the outline and by the fake bold, so its edge lies
    // below that of the plain "a".
    EXPECT_LT(list.Vertices[8].Edge, list.Vertices[0].Edge);
}

TEST_F(TextLayoutTest, CutsGlyphsToTheClipWithTheirFieldFollowing) {
    TextLayout layout;
    layout.Shape("HH", Settings(100), {0, 0, kOpen, kOpen});
    DrawList whole;
    layout.Emit(glm::mat4(1.0f), Color::White(), whole);
    ASSERT_EQ(whole.Vertices.size(), 8u);
    const float middle = (whole.Vertices[0].Position.x + whole.Vertices[1].Position.x) * 0.5f;
    // Starting at -1000 with a width of 1000 + middle, the clip ends exactly half way across the
    // first quad.
    const Rect clip{-1000, -1000, 1000 + middle, 2000};

    DrawList cut;
    layout.Emit(glm::mat4(1.0f), Color::White(), cut, &clip);
    // The second letter lies wholly outside and leaves no vertices behind.
    ASSERT_EQ(cut.Vertices.size(), 4u);
    EXPECT_NEAR(cut.Vertices[1].Position.x, middle, 1e-3f);
    // The texture coordinate is cut in the same proportion as the position. Were it left alone,
    // the whole letter would be squeezed into half the quad.
    EXPECT_NEAR(cut.Vertices[1].Uv.x, (whole.Vertices[0].Uv.x + whole.Vertices[1].Uv.x) * 0.5f, 1e-6f);
    EXPECT_EQ(cut.Vertices[0].Position, whole.Vertices[0].Position);
    EXPECT_EQ(cut.Vertices[2].Uv.y, whole.Vertices[2].Uv.y);
}

TEST_F(TextLayoutTest, TheCacheSetsEachTextOnceAndStaysBounded) {
    TextLayoutCache& cache = TextLayoutCache::Current();
    const Rect area{0, 0, 200, 50};
    const TextLayout& first = cache.Get("Ёжик", Settings(), area);
    // The same address shows that the second call returned the stored layout and not an equal
    // copy.
    EXPECT_EQ(&cache.Get("Ёжик", Settings(), area), &first);
    EXPECT_EQ(cache.ShapeCount(), 1);
    cache.Get("Ёжик", Settings(), {0, 0, 100, 50});
    EXPECT_EQ(cache.Measure("Ёжик", Settings(), kOpen), TextLayout::Measure("Ёжик", Settings(), kOpen));
    // One for the first Get, one for the narrower area, one for the cache's Measure. The repeated
    // Get adds none, and the static Measure does not go through the cache.
    EXPECT_EQ(cache.ShapeCount(), 3);
    {
        // Repeated lookups must not allocate, not even to build a key. The block ends the
        // counter's life before the loop below, which does allocate.
        const Testing::AllocationCounter counter;
        for (int frame = 0; frame < 3; ++frame) {
            cache.Get("Ёжик", Settings(), area);
            cache.Measure("Ёжик", Settings(), kOpen);
        }
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(cache.ShapeCount(), 3);
    // More different texts than the cache may hold, so older entries have to go. References taken
    // earlier, such as `first`, must not be used after this.
    for (std::size_t i = 0; i < TextLayoutCache::kMaxEntries + 10; ++i) cache.Get(std::to_string(i), Settings(), area);
    EXPECT_EQ(cache.EntryCount(), TextLayoutCache::kMaxEntries);
}

TEST_F(TextLayoutTest, HugeBrokenTextIsSetAndDrawnWithoutHarm) {
    std::mt19937 random(7);
    // Mixes letters, half tags, stray and cut UTF-8 bytes and a character no face has. The fixed
    // seed makes a failure repeatable.
    const std::string_view pieces[] = {
        "a",    " ",        "Ж",  "<b>", "</b>", "<color=#F00>",     "<size=", ">", "<noparse>", "\n",
        "\xFF", "\xE2\x80", "</", "é",   "☂",    "\xF3\xB0\x80\x80", "<",      "%"};
    std::string text;
    while (text.size() < 30000) text += pieces[random() % std::size(pieces)];
    TextSettings settings = Settings(14);
    settings.Overflow = TextOverflow::Ellipsis;
    TextLayout layout;
    layout.Shape(text, settings, {0, 0, 300, 4000});
    EXPECT_GT(layout.Glyphs().size(), 0u);
    for (const TextLine& line : layout.Lines()) EXPECT_LE(line.Width, 300 + 1e-3f);
    EXPECT_LE(layout.Size().y, 4000 + 1e-3f);
    DrawList list;
    layout.Emit(glm::mat4(1.0f), Color::White(), list);
    // The costliest glyph is the box for a missing character, with four bars of 4 vertices, so 16
    // per glyph is the upper bound when there is no outline.
    EXPECT_LE(list.Vertices.size(), layout.Glyphs().size() * 16);

    // NaN is tried as well because each ordered comparison with it is false, so a plain test for
    // sizes of zero or less would let it through.
    for (const float size : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_EQ(TextLayout::Measure("name", Settings(size), kOpen), Vector2(0.0f)) << size;
    }
}

}  // namespace
}  // namespace Mitosa
