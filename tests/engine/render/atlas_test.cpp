#include "engine/render/atlas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprite_source.h"
#include "render_fixture.h"

namespace Mitosa {
namespace {

using Testing::SolidPicture;

TEST(Atlas, PacksPicturesApartAndFindsThemByName) {
    std::vector<AtlasPicture> pictures;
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
    EXPECT_FALSE(Atlas::Build(std::move(big), error, 256));
    EXPECT_THAT(error, testing::HasSubstr("do not fit"));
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
            const float in = float(std::min({x, y, side - 1 - x, side - 1 - y})) / float(density);
            if (in >= inkFrom && in < inkTo) std::fill_n(picture.Pixels.Row(y) + x * 4, 4, std::uint8_t{255});
        }
    }
    return picture;
}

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
        SpriteSource source;
        std::string error;
        EXPECT_FALSE(ReadSpriteSource("Bad", text, source, error)) << text;
        EXPECT_THAT(error, testing::HasSubstr(complaint)) << text;
    }
}

}  // namespace
}  // namespace Mitosa
