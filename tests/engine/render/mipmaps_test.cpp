/*
 * Checks BuildMipmaps for the sizes of the levels it returns and for the value of each pixel in
 * them. Seeded noise is shrunk, and a slow, direct mean serves as the reference answer. Levels are
 * compared as a chain, each with the one returned before it, so a wrong level is reported where it
 * arises.
 */
#include "engine/render/mipmaps.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace Mitosa {
namespace {

Image Filled(int width, int height, std::uint32_t seed) {
    Image image = Image::Blank(width, height);
    std::mt19937 random(seed);
    for (std::uint8_t& value : image.Pixels) value = static_cast<std::uint8_t>(random());
    return image;
}

/// The rounded mean of the pixels of `full` under the pixel `x`, `y` of the level below, channel `c`.
int MeanUnder(const Image& full, int x, int y, int c) {
    // The bounds clip the block at the picture's edge. A 3x1 picture above a 1x1 level gives
    // columns 0 and 1 of one row, so `count` is 2 and the third column is not read.
    int sum = 0;
    int count = 0;
    for (int sy = 2 * y; sy < std::min(2 * y + 2, full.Height); ++sy) {
        for (int sx = 2 * x; sx < std::min(2 * x + 2, full.Width); ++sx) {
            sum += full.Row(sy)[sx * 4 + c];
            ++count;
        }
    }
    // Adding half the count before the integer division rounds a half upwards: a sum of 10 over 4
    // pixels gives (10 + 2) / 4 = 3.
    return (sum + count / 2) / count;
}

TEST(Mipmaps, HalveEachSideDownToOnePixel) {
    struct Case {
        int Width, Height;
        std::vector<std::pair<int, int>> Levels;
    };
    const Case cases[] = {
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {4, 4, {{2, 2}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Image> levels = BuildMipmaps(Filled(c.Width, c.Height, 1));
        std::vector<std::pair<int, int>> sizes;
        for (const Image& level : levels) {
            sizes.emplace_back(level.Width, level.Height);
            EXPECT_EQ(level.Pixels.size(), std::size_t(level.Width) * level.Height * 4);
        }
        EXPECT_EQ(sizes, c.Levels) << c.Width << "x" << c.Height;
    }
    EXPECT_TRUE(BuildMipmaps(Image{}).empty());
}

TEST(Mipmaps, EachPixelIsTheRoundedMeanOfThoseAboveIt) {
    // The 256 rows of the first level of the larger picture are halved on several threads, the small levels on one:
    // both must give the plain mean.
    for (const auto [width, height] : {std::pair{6, 2}, std::pair{1024, 512}}) {
        const Image top = Filled(width, height, 7);
        const std::vector<Image> levels = BuildMipmaps(top);
        // The returned levels do not include the picture itself, so the chain has to start from
        // `top`.
        const Image* above = &top;
        for (const Image& level : levels) {
            int wrong = 0;
            std::string first;
            for (int y = 0; y < level.Height; ++y) {
                for (int x = 0; x < level.Width; ++x) {
                    for (int c = 0; c < 4; ++c) {
                        if (level.Row(y)[x * 4 + c] == MeanUnder(*above, x, y, c)) continue;
                        // Mismatches are counted and only the first is named, which keeps a broken
                        // level to one failure.
                        if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y);
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << "level " << level.Width << "x" << level.Height << ", first at " << first;
            above = &level;
        }
    }
}

}  // namespace
}  // namespace Mitosa
