/*
 * Checks how SVG text becomes pixels and then named sprites in an atlas, and that a PNG gives back
 * the bytes saved in it. The atlas tests fill or leave empty a temporary folder and start an
 * Engine rooted there before calling LoadAtlas, which gets its folder only as a relative name.
 * Failures show in an empty or false result and in the error text.
 */
#include "engine/desktop/atlas_loader.h"

#include <gtest/gtest.h>

#include "engine/desktop/png_file.h"
#include "engine/desktop/svg_rasteriser.h"
#include "engine/scene/engine.h"
#include "support/files.h"
#include "support/log_watch.h"

namespace Mitosa {
namespace {

constexpr const char* kHalfWhite =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="#ffffff" )"
    R"(fill-opacity="0.5"/></svg>)";

TEST(SvgRasteriser, DrawsAtTheAskedSizePremultiplied) {
    std::string error;
    const std::optional<Image> image = RasteriseSvg(kHalfWhite, 16, 8, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->Width, 16);
    EXPECT_EQ(image->Height, 8);
    // Four bytes a pixel, so this is pixel (8, 4), well inside the rectangle and away from its
    // edges.
    const std::uint8_t* middle = image->Row(4) + 8 * 4;
    // Half of 255 is 127.5, so 127 and 128 both pass; with straight alpha the red byte would stay
    // at 255.
    EXPECT_NEAR(middle[3], 128, 1);
    EXPECT_NEAR(middle[0], middle[3], 1) << "white at half alpha is stored premultiplied";
}

TEST(AtlasLoader, NamesSpritesByTheirPathAndLeavesOutBrokenPictures) {
    Testing::TempFolder assets;
    assets.Write("Sprites/Plain.svg", kHalfWhite);
    assets.Write("Sprites/Battle/Pellet.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" data-pivot="0.5 0"><circle )"
                 R"(cx="5" cy="5" r="5" fill="#ff0000"/></svg>)");
    assets.Write("Sprites/Broken.svg", "<svg width='10'");
    // A picture that cannot be read costs only its own sprite and a log line: the load below still
    // succeeds.
    Testing::ExpectLog("Broken.svg: not an SVG");
    Engine engine{EngineOptions{.VirtualClock = true, .AssetsRoot = assets.Path()}};

    std::string error;
    const std::optional<Atlas> atlas = LoadAtlas("Sprites", 2.0f, error);
    ASSERT_TRUE(atlas) << error;
    const Sprite* pellet = atlas->Find("Battle/Pellet");
    ASSERT_NE(pellet, nullptr);
    EXPECT_EQ(pellet->Size, Vector2(10, 10)) << "sizes stay in picture pixels whatever the scale";
    EXPECT_EQ(pellet->Pivot, Vector2(0.5f, 0));
    // Uv is a fraction of the sheet, so this product is in texels: 10 picture pixels at scale 2
    // make 20.
    EXPECT_NEAR(pellet->Uv.Width * float(atlas->Sheet().Width), 20.0f, 1e-3);
    EXPECT_NE(atlas->Find("Plain"), nullptr);
    EXPECT_EQ(atlas->Find("Broken"), nullptr);
}

TEST(AtlasLoader, SaysWhenThereAreNoPictures) {
    Testing::TempFolder assets;
    Engine engine{EngineOptions{.VirtualClock = true, .AssetsRoot = assets.Path()}};
    std::string error;
    EXPECT_FALSE(LoadAtlas("Sprites", 1.0f, error));
    EXPECT_THAT(error, testing::HasSubstr("no pictures in"));
}

TEST(PngFile, KeepsThePixelsThroughASaveAndALoad) {
    Testing::TempFolder folder;
    Image image = Image::Blank(3, 2);
    // The 24 bytes run from 0 to 230 without wrapping, each different, so a swapped channel or row
    // would show.
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) image.Pixels[i] = static_cast<std::uint8_t>(i * 10);
    std::string error;
    ASSERT_TRUE(SavePng(image, folder.Path() / "picture.png", error)) << error;
    const std::optional<Image> loaded = LoadPng(folder.Path() / "picture.png", error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->Pixels, image.Pixels);

    EXPECT_FALSE(SavePng(image, folder.Path() / "missing" / "picture.png", error));
    EXPECT_THAT(error, testing::HasSubstr("cannot write"));
    EXPECT_FALSE(LoadPng(folder.Path() / "none.png", error));
}

}  // namespace
}  // namespace Mitosa
