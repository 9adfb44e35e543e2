/*
 * Draws text through whole frames and checks what comes out: how often a renderer lays its text
 * out again, which vertices it emits, when it is culled, and how the glyph atlas bakes, measures
 * and clears its pages. The tests either place text in the fixture's scene, run frames and read
 * what was drawn, or drive an atlas directly. The atlas is a shared service, so a test that needs
 * a special one provides it before placing any text.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/render/render_types.h"
#include "engine/render/text/text_fixture.h"
#include "engine/render/text/text_renderer.h"
#include "engine/scene/template_loader.h"
#include "support/allocations.h"

namespace Mitosa {
namespace {

using Testing::TextTest;

class TextRendererTest : public TextTest {
protected:
    TextRenderer& MakeName(std::string text, Vector3 at = {0, 0, 0}) {
        TextRenderer& renderer = Place(at, "Name").AddComponent<TextRenderer>();
        renderer.Text = std::move(text);
        return renderer;
    }

    // Counts corners, not characters: a glyph with ink gives four vertices, and an outline doubles
    // that. Spaces give none, so expected counts are inked glyphs times 4, times 2 where
    // OutlineWidth is set.
    std::size_t GlyphVertices() const {
        std::size_t count = 0;
        for (const Vertex& vertex : Drawn().Vertices) count += vertex.Kind == VertexKind::Glyph;
        return count;
    }
};

TEST_F(TextRendererTest, SetsTextOnlyAfterAChangeAndDrawsASteadyFrameWithoutAllocating) {
    MakeCamera();
    // The tags are markup and draw nothing. What remains is [ПК], a space and Ёжик: nine
    // characters, eight with ink, so 8 * 4 * 2 = 64 glyph vertices with the outline.
    TextRenderer& name = MakeName("<color=#FFC83D>[ПК]</color> <noparse>Ёжик</noparse>");
    name.OutlineWidth = 0.05f;
    Frame(2);
    ASSERT_TRUE(name.Layout().Complete());
    EXPECT_EQ(name.ShapeCount(), 1);
    EXPECT_EQ(GlyphVertices(), 8u * 4 * 2);
    {
        // The counter has its own block so that it sees the three steady frames and nothing else;
        // the frames that lay out and bake are already behind it.
        const Testing::AllocationCounter counter;
        Frame(3);
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(name.ShapeCount(), 1);

    name.Text = "Zoë";
    Frame();
    EXPECT_EQ(name.ShapeCount(), 2);
    name.FontSize = 2;
    Frame();
    EXPECT_EQ(name.ShapeCount(), 3);
    // Tint goes into the vertices and not into the layout, so the colour changes while the shape
    // count stays at 3.
    name.Tint = Color{1, 0, 0, 1};
    Frame();
    EXPECT_EQ(name.ShapeCount(), 3);
    EXPECT_EQ(Drawn().Vertices.back().Tint, (Color32{255, 0, 0, 255}));
}

TEST_F(TextRendererTest, TemplatesPutNamesOnObjects) {
    RegisterRenderTypes();
    TemplateResult result = TemplateLoader::Current().Build(R"(<Object name="Cell">
  <Object name="Camera" position="0 0 -10"><Camera/></Object>
  <TextRenderer Text="&lt;b&gt;Zoë&lt;/b&gt;" FontSize="0.5" Horizontal="Left" Overflow="Ellipsis" Area="4 1"
                OutlineWidth="0.05" Tint="#FFC83D"/>
</Object>)",
                                                            "Cell.xml");
    ASSERT_TRUE(result.Root) << result.Error->ToString();
    const TextRenderer* name = result.Root->GetComponent<TextRenderer>();
    ASSERT_TRUE(name);
    World::Current().Add(std::move(result.Root));
    Frame();
    EXPECT_EQ(GlyphVertices(), 3u * 4 * 2);
    // An area 4 wide is centred on the object, so left-aligned text begins at -4 / 2 = -2.
    EXPECT_NEAR(name->Layout().Bounds().X, -2.0f, 1e-4f);
    EXPECT_EQ(Drawn().Vertices.back().Tint, (Color32{255, 200, 61, 255}));
}

TEST_F(TextRendererTest, IsCulledByItsTextsBoundsAndCentredOnItsObject) {
    MakeCamera(5.0f);
    TextRenderer& near = MakeName("near", {0, 0, 0});
    TextRenderer& far = MakeName("far", {40, 0, 0});
    Frame();
    EXPECT_TRUE(near.IsVisible());
    EXPECT_FALSE(far.IsVisible());
    Rect bounds;
    ASSERT_TRUE(near.LocalBounds(bounds));
    EXPECT_NEAR(bounds.Center().x, 0, 1e-3f);
    EXPECT_FALSE(MakeName("").LocalBounds(bounds));
}

TEST_F(TextRendererTest, BakesNewGlyphsWithinAFrameBudgetAndShowsThemAllSoon) {
    MakeCamera();
    std::string text;
    // U+0410 to U+044F are 64 letters, each two bytes in UTF-8. The first gives 0xC0 | 0x10 = 0xD0
    // and 0x80 | 0x10 = 0x90. This two-byte form holds only for code points from U+0080 to U+07FF.
    for (char32_t code = U'А'; code <= U'я'; ++code) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    TextRenderer& alphabet = MakeName(text);
    Frame();
    // One frame stops exactly at the budget, which is below 64, so the layout is still waiting for
    // glyphs.
    EXPECT_EQ(GlyphAtlas::Current().GlyphCount(), std::size_t(GlyphAtlas::kGlyphsPerFrame));
    EXPECT_FALSE(alphabet.Layout().Complete());
    Frame(3);
    EXPECT_TRUE(alphabet.Layout().Complete());
    EXPECT_EQ(GlyphVertices(), 64u * 4);
}

TEST_F(TextRendererTest, PrebakingARangeLaysThePagesOutAsBakingItOneByOneDoes) {
    // The last range lies inside the first and must add nothing: 95 + 64 = 159 distinct
    // characters.
    constexpr std::pair<char32_t, char32_t> kRanges[] = {{U' ', U'~'}, {U'А', U'я'}, {U'A', U'Z'}};
    GlyphAtlas together;
    together.Prebake(kRanges);
    GlyphAtlas oneByOne;
    for (const auto& [first, last] : kRanges) {
        for (char32_t character = first; character <= last; ++character) {
            const std::pair<char32_t, char32_t> single[] = {{character, character}};
            oneByOne.Prebake(single);
        }
    }
    // Baked on another thread while the main one goes on, and placed afterwards; placing them again adds nothing.
    GlyphAtlas ahead;
    PrebakedGlyphs baked;
    // The missing keys and the font library are fetched in the capture list, which runs on the
    // calling thread before the new one starts. The join must come before Add reads baked.
    std::thread([&, keys = ahead.Missing(kRanges), &fonts = FontLibrary::Current()] {
        baked = ahead.BakeAhead(keys, fonts);
    }).join();
    ahead.Add(baked);
    ahead.Add(baked);

    ASSERT_GT(together.GlyphCount(), 150u);
    for (const GlyphAtlas* other : {&oneByOne, &ahead}) {
        EXPECT_EQ(together.GlyphCount(), other->GlyphCount());
        ASSERT_EQ(together.PageCount(), other->PageCount());
        for (int page = 0; page < together.PageCount(); ++page) {
            EXPECT_TRUE(together.PagePixels(page) == other->PagePixels(page)) << "page " << page;
        }
    }
}

TEST_F(TextRendererTest, AMeasuringAtlasPlacesGlyphsAsABakingOneDoesWithoutPagesOrBudget) {
    GlyphAtlas baking;
    GlyphAtlas measuring;
    measuring.SetMeasureOnly(true);
    for (const char32_t character : U"Ag ,.Жщ€@") {
        // Ranging over a literal also visits its terminating zero.
        if (character == 0) break;
        SCOPED_TRACE(static_cast<std::uint32_t>(character));
        for (const FontStyle style : {FontStyle::Regular, FontStyle::Bold}) {
            const std::optional<GlyphChoice> choice = FontLibrary::Current().Resolve(character, style);
            ASSERT_TRUE(choice);
            const GlyphKey key{choice->Face, choice->Glyph};
            const GlyphPlace* baked = baking.Find(key);
            const GlyphPlace* measured = measuring.Find(key);
            ASSERT_TRUE(baked && measured);
            EXPECT_EQ(measured->Empty, baked->Empty);
            EXPECT_EQ(measured->Plane, baked->Plane);
        }
    }
    EXPECT_EQ(measuring.PageCount(), 0);
    EXPECT_GT(baking.PageCount(), 0);

    // A headless run lays a whole new alphabet out in its first frame.
    Services::Provide(std::make_unique<GlyphAtlas>());
    // Set before the frame runs, because a baking atlas would stop at its budget and leave the 64
    // letters incomplete.
    GlyphAtlas::Current().SetMeasureOnly(true);
    MakeCamera();
    std::string text;
    for (char32_t code = U'А'; code <= U'я'; ++code) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    TextRenderer& alphabet = MakeName(text);
    Frame();
    EXPECT_TRUE(alphabet.Layout().Complete());
}

TEST_F(TextRendererTest, AFullAtlasClearsThePageUsedLongestAgoAndTextLooksItsGlyphsUpAgain) {
    Services::Provide(std::make_unique<GlyphAtlas>(128, 2));
    GlyphAtlas& atlas = GlyphAtlas::Current();
    MakeCamera();
    TextRenderer& shown = MakeName("Ab", {0, 2, 0});
    TextRenderer& hidden = MakeName("Cd", {0, -2, 0});
    Frame();
    ASSERT_TRUE(shown.Layout().Complete() && hidden.Layout().Complete());
    hidden.Owner().SetActive(false);

    // Enough other glyphs to fill both pages several times over, a frame's budget at a time.
    const std::uint32_t generation = atlas.Generation();
    const std::uint16_t face = FontLibrary::Current().Resolve(U'a', FontStyle::Regular)->Face;
    for (int glyph = 1; glyph < 200; ++glyph) {
        // A frame renews the baking budget and draws Ab, which marks its page as recently used.
        // Without these frames Find would run out of budget, and nothing would set that page apart
        // from the others.
        if (glyph % GlyphAtlas::kGlyphsPerFrame == 0) Frame();
        atlas.Find({face, glyph + 200});
    }
    Frame();
    EXPECT_EQ(atlas.PageCount(), 2);
    // 199 further glyphs were asked for, so a count below 60 shows that pages were cleared along
    // the way.
    EXPECT_LT(atlas.GlyphCount(), 60u);
    EXPECT_GT(atlas.Generation(), generation);
    // The text drawn every frame kept its page.
    EXPECT_TRUE(shown.Layout().Complete());
    EXPECT_EQ(GlyphVertices(), 2u * 4);

    hidden.Owner().SetActive(true);
    Frame(2);
    EXPECT_TRUE(hidden.Layout().Complete());
    EXPECT_EQ(GlyphVertices(), 4u * 4);
}

}  // namespace
}  // namespace Mitosa
