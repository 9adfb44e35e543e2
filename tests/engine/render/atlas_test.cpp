/*
 * Builds sprite atlases from generated pictures and reads the finished sheet back texel by texel,
 * then checks how sprite descriptions are parsed from SVG text. The pictures are coloured so that
 * a wrong offset, an overlap or a neighbour bleeding in shows as a wrong byte. A sprite's place is
 * stored as a fraction of the sheet, so the tests multiply by the sheet size and round to get
 * texels. Pictures go in under a name, and their sprites are found by it. Failures come back as an
 * empty or false result with a text in the error string.
 */
#include "engine/render/atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/mipmaps.h"
#include "engine/render/sprite_source.h"
#include "render_fixture.h"

namespace Mitosa {
namespace {

using Testing::SolidPicture;

TEST(Atlas, PacksPicturesApartAndFindsThemByName) {
    std::vector<AtlasPicture> pictures;
    // Sizes run from 20 by 60 to 137 by 21, so tall and wide pictures have to share the sheet. The
    // index doubles as the colour.
    for (int i = 0; i < 40; ++i)
        pictures.push_back(SolidPicture(fmt::format("P{}", i), 20 + i * 3, 60 - i, std::uint8_t(i)));
    std::string error;
    const std::optional<Atlas> atlas = Atlas::Build(std::move(pictures), error);
    ASSERT_TRUE(atlas) << error;

    const Image& sheet = atlas->Sheet();
    EXPECT_EQ(atlas->Sprites().size(), 41u);  // and the white patch
    for (int i = 0; i < 40; ++i) {
        const Sprite* sprite = atlas->Find(fmt::format("P{}", i));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Size, Vector2(20 + i * 3, 60 - i));
        // Every pixel inside its rectangle is its own colour, so none overlaps another.
        const int x0 = int(std::lround(sprite->Uv.X * sheet.Width)), y0 = int(std::lround(sprite->Uv.Y * sheet.Height));
        const int width = int(std::lround(sprite->Uv.Width * sheet.Width));
        const int height = int(std::lround(sprite->Uv.Height * sheet.Height));
        EXPECT_EQ(width, 20 + i * 3);
        EXPECT_EQ(height, 60 - i);
        // Goes one texel beyond the rectangle on each side, because the padding has to repeat the
        // picture's colour for filtering at its edge.
        for (int y = y0 - 1; y <= y0 + height; ++y) {
            for (int x = x0 - 1; x <= x0 + width; ++x) {
                ASSERT_EQ(sheet.Row(y)[x * 4], i) << "sprite " << i << " at " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(atlas->Find("P40"), nullptr);
    EXPECT_EQ(atlas->Find(Atlas::kWhite), &atlas->White());
}

TEST(Atlas, CopiesEachPixelAndRepeatsTheEdgesIntoThePadding) {
    AtlasPicture picture;
    picture.Description.Name = "Ramp";
    picture.Description.Size = {5, 3};
    picture.Pixels = Image::Blank(5, 3);
    for (int y = 0; y < 3; ++y) {
        // Values run from 1 to 25 and differ at each pixel, so a shifted or mirrored copy cannot
        // pass.
        for (int x = 0; x < 5; ++x) picture.Pixels.Row(y)[x * 4] = std::uint8_t(1 + x + 10 * y);
    }
    std::vector<AtlasPicture> pictures;
    pictures.push_back(picture);
    std::string error;
    const std::optional<Atlas> atlas = Atlas::Build(std::move(pictures), error);
    ASSERT_TRUE(atlas) << error;
    const Image& sheet = atlas->Sheet();
    const Sprite& sprite = *atlas->Find("Ramp");
    const int x0 = int(std::lround(sprite.Uv.X * sheet.Width)), y0 = int(std::lround(sprite.Uv.Y * sheet.Height));
    for (int y = -1; y <= 3; ++y) {
        for (int x = -1; x <= 5; ++x) {
            // The corner at (-1, 3) lies outside and takes the nearest pixel, (0, 2): 1 + 0 + 20 =
            // 21.
            const int expected = 1 + std::clamp(x, 0, 4) + 10 * std::clamp(y, 0, 2);
            EXPECT_EQ(sheet.Row(y0 + y)[(x0 + x) * 4], expected) << x << "," << y;
        }
    }
}

TEST(Atlas, RefusesDuplicateNamesAndWhatDoesNotFit) {
    std::string error;
    std::vector<AtlasPicture> twins;
    twins.push_back(SolidPicture("Same", 4, 4));
    twins.push_back(SolidPicture("Same", 8, 8));
    EXPECT_FALSE(Atlas::Build(std::move(twins), error));
    EXPECT_THAT(error, testing::HasSubstr("\"Same\""));

    std::vector<AtlasPicture> big;
    big.push_back(SolidPicture("Big", 300, 300));
    // The last argument limits the size of the sheet to 256, less than the picture's 300.
    EXPECT_FALSE(Atlas::Build(std::move(big), error, 256));
    EXPECT_THAT(error, testing::HasSubstr("do not fit"));
}

/// A disc as a skin is drawn: clear at its corners and along its edge, opaque inside, shaded so that any texel
/// that moves shows.
AtlasPicture Disc(std::string name, int side) {
    AtlasPicture picture;
    picture.Description.Name = std::move(name);
    picture.Description.Size = {float(side), float(side)};
    picture.Pixels = Image::Blank(side, side);
    const float middle = side * 0.5f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float distance = std::hypot(x + 0.5f - middle, y + 0.5f - middle);
            // Opaque up to 3 texels inside the rim and clear from 2 texels inside it, with a ramp
            // between. For a side of 40 that is opaque to a distance of 17 and clear from 18.
            const float cover = std::clamp(middle - 2.0f - distance, 0.0f, 1.0f);
            std::uint8_t* pixel = picture.Pixels.Row(y) + x * 4;
            // Colour is scaled by the cover, so it is premultiplied by alpha. The remainder keeps
            // the coordinates of the 512 disc within a byte.
            pixel[0] = std::uint8_t(cover * float(x % 256));
            pixel[1] = std::uint8_t(cover * float(y % 256));
            pixel[3] = std::uint8_t(cover * 255);
        }
    }
    return picture;
}

TEST(Atlas, MipmapsOfAPictureTakeNothingFromItsNeighbours) {
    // Discs among opaque pictures that pack right up against them: each level that sampling the disc reaches, down
    // to where it is 16 texels across and to level 4 at most, must be what the disc alone gives.
    const struct {
        int Side;
        // Halvings until the disc is 16 across, but 4 at most: 40 is down to 20 after one, 64 to
        // 16 after two, and 512 stops at level 4 with 32.
        int CleanLevels;
    } discs[] = {{40, 1}, {64, 2}, {128, 3}, {512, 4}};
    std::vector<AtlasPicture> pictures;
    for (const auto& disc : discs) pictures.push_back(Disc(fmt::format("Disc{}", disc.Side), disc.Side));
    for (int i = 0; i < 30; ++i)
        pictures.push_back(SolidPicture(fmt::format("Block{}", i), 24 + i * 7, 130 - i * 3, std::uint8_t(100 + i)));
    std::string error;
    std::optional<Atlas> atlas = Atlas::Build(std::move(pictures), error);
    ASSERT_TRUE(atlas) << error;
    atlas->MakeMipmaps();
    const Image& sheet = atlas->Sheet();

    for (const auto& disc : discs) {
        const Sprite& sprite = *atlas->Find(fmt::format("Disc{}", disc.Side));
        const int x0 = int(std::lround(sprite.Uv.X * sheet.Width)), y0 = int(std::lround(sprite.Uv.Y * sheet.Height));
        // The disc alone at the same place, its edge repeated far beyond what the levels checked can reach.
        Image alone = Image::Blank(sheet.Width, sheet.Height);
        // A texel at level 4 covers 16 of the sheet's. The ring of one texel around the disc thus
        // ends at most 31 beyond it, well within 64.
        constexpr int kFar = 64;
        for (int y = std::max(0, y0 - kFar); y < std::min(sheet.Height, y0 + disc.Side + kFar); ++y) {
            for (int x = std::max(0, x0 - kFar); x < std::min(sheet.Width, x0 + disc.Side + kFar); ++x) {
                const std::uint8_t* from = sheet.Row(y0 + std::clamp(y - y0, 0, disc.Side - 1)) +
                                           (x0 + std::clamp(x - x0, 0, disc.Side - 1)) * 4;
                std::copy_n(from, 4, alone.Row(y) + x * 4);
            }
        }
        const std::vector<Image> expected = BuildMipmaps(alone);
        for (int level = 1; level <= disc.CleanLevels; ++level) {
            // The list starts at level 1, the sheet itself being level 0, hence the index one
            // lower.
            const Image& got = atlas->Mipmaps()[std::size_t(level - 1)];
            const Image& want = expected[std::size_t(level - 1)];
            // With a disc of 64 placed at x = 80, level 2 has a scale of 4 and columns 19 to 36
            // are compared: 16 under the disc and one to each side.
            const int scale = 1 << level;
            // Every texel whose block lies under the disc, and the ring around them that filtering also reads.
            for (int y = y0 / scale - 1; y <= (y0 + disc.Side - 1) / scale + 1; ++y) {
                for (int x = x0 / scale - 1; x <= (x0 + disc.Side - 1) / scale + 1; ++x) {
                    ASSERT_TRUE(std::equal(got.Row(y) + x * 4, got.Row(y) + x * 4 + 4, want.Row(y) + x * 4))
                        << "disc " << disc.Side << " at level " << level << ", texel " << x << "," << y;
                }
            }
        }
    }
}

/// A clear 64 by 64 picture (at `density` texels a pixel) sliced 24 from each side, with an opaque square ring
/// from `inkFrom` to `inkTo` pixels in from each edge.
AtlasPicture Frame(float inkFrom, float inkTo, int density = 1) {
    AtlasPicture picture;
    picture.Description.Name = "Frame";
    picture.Description.Size = {64, 64};
    picture.Description.Border = {24, 24, 24, 24};
    const int side = 64 * density;
    picture.Pixels = Image::Blank(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance to the nearest edge, in pixels rather than texels: at density 2, texel 10
            // lies 5 pixels in.
            const float in = float(std::min({x, y, side - 1 - x, side - 1 - y})) / float(density);
            if (in >= inkFrom && in < inkTo) std::fill_n(picture.Pixels.Row(y) + x * 4, 4, std::uint8_t{255});
        }
    }
    return picture;
}

// The middle starts 24 pixels in. Ink that ends at 14 leaves a gap of 10 texels at density 1,
// which is too close, and of 20 at density 2, which is enough: the margin is counted in texels,
// not pixels.
TEST(Atlas, LeavesOutANineSlicesMiddleOnlyWhereFilteringCannotReachInk) {
    const struct {
        const char* What;
        AtlasPicture Picture;
        bool ClearMiddle;
    } cases[] = {
        {"a thin rim", Frame(0, 4), true},
        {"ink in the border but within the margin of the middle", Frame(0, 20), false},
        {"the same ink, twice as many texels away at twice the density", Frame(0, 14, 2), true},
        {"the same ink at density 1", Frame(0, 14), false},
        {"a dot in the middle", Frame(31, 32), false},
        {"a filled middle", Frame(0, 64), false},
        {"a clear picture that is not sliced",
         [] {
             // Has no ink at all, but without a border there is no middle to leave out.
             AtlasPicture plain = Frame(0, 0);
             plain.Description.Border = Vector4(0.0f);
             return plain;
         }(),
         false},
    };
    for (const auto& test : cases) {
        std::vector<AtlasPicture> pictures;
        pictures.push_back(test.Picture);
        std::string error;
        const std::optional<Atlas> atlas = Atlas::Build(std::move(pictures), error);
        ASSERT_TRUE(atlas) << error;
        EXPECT_EQ(atlas->Find("Frame")->ClearMiddle, test.ClearMiddle) << test.What;
    }
}

TEST(SpriteSource, ReadsTheDescriptionFromTheRoot) {
    SpriteSource source;
    std::string error;
    // The width has a px suffix and the height has none; both are read as plain numbers.
    ASSERT_TRUE(ReadSpriteSource("Panel",
                                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="48px" height="32" )"
                                 R"(data-pivot="0 1" data-border="8 4 8 4" data-pixels-per-unit="32"/>)",
                                 source, error))
        << error;
    EXPECT_EQ(source.Description.Name, "Panel");
    EXPECT_EQ(source.Description.Size, Vector2(48, 32));
    EXPECT_EQ(source.Description.Pivot, Vector2(0, 1));
    EXPECT_EQ(source.Description.Border, Vector4(8, 4, 8, 4));
    EXPECT_EQ(source.Description.PixelsPerUnit, 32.0f);
    EXPECT_TRUE(source.Description.IsSliced());
}

// A border of 6 on two facing sides adds up to 12, more than the 10 there are, and a pivot needs
// two numbers. A size that is missing, zero, too large or in em gets the same complaint.
TEST(SpriteSource, SaysWhatIsWrong) {
    const struct {
        const char* Text;
        const char* Complaint;
    } cases[] = {
        {"<svg width='10' height='10'", "not an SVG"},
        {"<html width='10' height='10'/>", "not <svg>"},
        {"<svg height='10'/>", "width and a height"},
        {"<svg width='0' height='10'/>", "width and a height"},
        {"<svg width='10em' height='10'/>", "width and a height"},
        {"<svg width='99999' height='10'/>", "width and a height"},
        {"<svg width='10' height='10' data-pivot='0.5'/>", "data-pivot"},
        {"<svg width='10' height='10' data-border='6 0 6 0'/>", "data-border"},
        {"<svg width='10' height='10' data-border='-1 0 0 0'/>", "data-border"},
        {"<svg width='10' height='10' data-pixels-per-unit='0'/>", "data-pixels-per-unit"},
    };
    for (const auto& [text, complaint] : cases) {
        // Fresh for each case, so that a complaint left by the previous one cannot satisfy the
        // check.
        SpriteSource source;
        std::string error;
        EXPECT_FALSE(ReadSpriteSource("Bad", text, source, error)) << text;
        EXPECT_THAT(error, testing::HasSubstr(complaint)) << text;
    }
}

}  // namespace
}  // namespace Mitosa
