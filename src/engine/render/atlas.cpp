#include "engine/render/atlas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/mipmaps.h"
#include "engine/render/rect_packer.h"

namespace Mitosa {
namespace {

constexpr int kWhiteSide = 4;
constexpr int kFirstSide = 256;
/// A texel of mipmap level L is the mean of a block of 2^L by 2^L texels of the sheet, and filtering at L reads one
/// texel of the level past what it samples. A picture that starts on a multiple of 2^L and repeats its edge 2^L
/// texels deep therefore shows nothing of its neighbours down to level L. Each picture gets that margin for the level
/// at which its shorter side is still `kSideKeptClean` texels, within these bounds: below them a picture is a few
/// pixels across, and a little of a neighbour no longer shows as a line.
constexpr int kSmallestMargin = 2;
constexpr int kLargestMargin = 16;
constexpr int kSideKeptClean = 16;
/// How far around a nine-slice's middle, in texels of the sheet, its pixels must be clear as well for the middle to be
/// left out. Filtering at mipmap level L reads up to 1.5 * 2^L texels past what it samples, so the pixels stay the
/// same while a middle is drawn at no less than an eighth of its texels (level 3); the game draws its frames at about
/// half. Smaller still, a middle's few pixels would lose the faint blend of rim that the coarsest levels mix in.
constexpr int kClearMargin = 16;

/// Copies `picture` to `place` and repeats its outer pixels `margin` deep into the padding, so that filtering at its
/// edge never reads a neighbour.
void Blit(const Image& picture, Vector2Int place, Image& sheet, int margin) {
    // The picture's own pixels of a row go over in one copy; only the margin is repeated pixel by pixel.
    const int firstInside = std::max(0, -place.x);
    const int endInside = std::min(picture.Width, sheet.Width - place.x);
    for (int y = -margin; y < picture.Height + margin; ++y) {
        const int sheetY = place.y + y;
        if (sheetY < 0 || sheetY >= sheet.Height) continue;
        const std::uint8_t* source = picture.Row(std::clamp(y, 0, picture.Height - 1));
        std::uint8_t* target = sheet.Row(sheetY);
        if (firstInside < endInside) {
            std::memcpy(target + (place.x + firstInside) * 4, source + firstInside * 4,
                        std::size_t(endInside - firstInside) * 4);
        }
        const auto repeatEdge = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                const int sheetX = place.x + x;
                if (sheetX < 0 || sheetX >= sheet.Width) continue;
                std::memcpy(target + sheetX * 4, source + std::clamp(x, 0, picture.Width - 1) * 4, 4);
            }
        };
        repeatEdge(-margin, 0);
        repeatEdge(picture.Width, picture.Width + margin);
    }
}

/// Whether the middle of a nine-slice, widened by `kClearMargin`, is fully clear in its picture. A middle whose
/// margin would leave the picture is taken as drawn.
bool MiddleIsClear(const Sprite& sprite, const Image& pixels) {
    if (!sprite.IsSliced() || sprite.Size.x <= 0 || sprite.Size.y <= 0) return false;
    const float perX = float(pixels.Width) / sprite.Size.x;
    const float perY = float(pixels.Height) / sprite.Size.y;
    // The border runs left, bottom, right, top; the rows run top first.
    const int left = int(std::floor(sprite.Border.x * perX)) - kClearMargin;
    const int right = int(std::ceil((sprite.Size.x - sprite.Border.z) * perX)) + kClearMargin;
    const int top = int(std::floor(sprite.Border.w * perY)) - kClearMargin;
    const int bottom = int(std::ceil((sprite.Size.y - sprite.Border.y) * perY)) + kClearMargin;
    if (left < 0 || top < 0 || right > pixels.Width || bottom > pixels.Height || left >= right || top >= bottom)
        return false;
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* row = pixels.Row(y);
        // Premultiplied, so clear means every channel is zero; an additive run would still add a coloured texel.
        if (std::any_of(row + left * 4, row + right * 4, [](std::uint8_t channel) { return channel != 0; }))
            return false;
    }
    return true;
}

/// The margin, and so the alignment, that keeps `size` clean down to the level where its shorter side is
/// `kSideKeptClean` texels: a power of two.
int MarginFor(Vector2Int size) {
    const int shorter = std::min(size.x, size.y);
    int margin = kSmallestMargin;
    while (margin * 2 <= kLargestMargin && shorter / (margin * 2) >= kSideKeptClean) margin *= 2;
    return margin;
}

Image WhitePatch() {
    Image white = Image::Blank(kWhiteSide, kWhiteSide);
    std::fill(white.Pixels.begin(), white.Pixels.end(), std::uint8_t{255});
    return white;
}

}  // namespace

Atlas::Atlas() {
    std::string unused;
    *this = *Build({}, unused);
}

std::optional<Atlas> Atlas::Build(std::vector<AtlasPicture> given, std::string& error, int maxSide) {
    // Moved one by one into room made for all: a picture's move may throw, as far as the library knows, so
    // growing or inserting into the vector would copy every picture's pixels.
    std::vector<AtlasPicture> pictures;
    pictures.reserve(given.size() + 1);
    AtlasPicture& white = pictures.emplace_back();
    white.Description.Name = std::string(kWhite);
    white.Description.Size = Vector2(kWhiteSide);
    white.Pixels = WhitePatch();
    for (AtlasPicture& picture : given) pictures.push_back(std::move(picture));

    std::vector<int> margins;
    int grid = kSmallestMargin;
    for (const AtlasPicture& picture : pictures) {
        if (picture.Pixels.Empty() ||
            picture.Pixels.Pixels.size() != std::size_t(picture.Pixels.Width) * picture.Pixels.Height * 4) {
            error = fmt::format("the picture of sprite \"{}\" has no pixels", picture.Description.Name);
            return std::nullopt;
        }
        margins.push_back(MarginFor({picture.Pixels.Width, picture.Pixels.Height}));
        grid = std::max(grid, margins.back());
    }
    // Packed in cells of the largest margin, which every margin divides: each picture, with its margin on every
    // side, takes whole cells, so it starts on a multiple of its own margin and no two margins overlap.
    std::vector<Vector2Int> cells;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Vector2Int taken{pictures[i].Pixels.Width + 2 * margins[i], pictures[i].Pixels.Height + 2 * margins[i]};
        cells.push_back({(taken.x + grid - 1) / grid, (taken.y + grid - 1) / grid});
    }

    Vector2Int side{kFirstSide, kFirstSide};
    std::optional<std::vector<Vector2Int>> places;
    while (!(places = RectPacker::Pack(cells, {side.x / grid, side.y / grid}, 0))) {
        if (side.x > side.y)
            side.y *= 2;
        else
            side.x *= 2;
        if (side.x > maxSide || side.y > maxSide) {
            error = fmt::format("{} pictures do not fit on a sheet of {} by {} pixels", pictures.size() - 1, maxSide,
                                maxSide);
            return std::nullopt;
        }
    }

    Atlas atlas{Empty{}};
    atlas._sheet = Image::Blank(side.x, side.y);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        AtlasPicture& picture = pictures[i];
        const Vector2Int place = (*places)[i] * grid + Vector2Int(margins[i]);
        Blit(picture.Pixels, place, atlas._sheet, margins[i]);
        Sprite sprite = std::move(picture.Description);
        sprite.ClearMiddle = MiddleIsClear(sprite, picture.Pixels);
        sprite.Uv = {float(place.x) / side.x, float(place.y) / side.y, float(picture.Pixels.Width) / side.x,
                     float(picture.Pixels.Height) / side.y};
        if (i == 0) {
            // Sampled at its middle only, so that the tint is exact at every filtering level.
            sprite.Uv = Rect::FromCenter(sprite.Uv.Center(), Vector2(0.0f));
        }
        if (!atlas._byName.emplace(sprite.Name, atlas._sprites.size()).second) {
            error = fmt::format("two sprites are named \"{}\"", sprite.Name);
            return std::nullopt;
        }
        atlas._sprites.push_back(std::move(sprite));
    }
    return atlas;
}

void Atlas::MakeMipmaps() {
    _mipmaps = BuildMipmaps(_sheet);
}

void Atlas::ReleasePixels() {
    std::vector<std::uint8_t>().swap(_sheet.Pixels);
    std::vector<Image>().swap(_mipmaps);
}

const Sprite* Atlas::Find(std::string_view name) const {
    const auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : &_sprites[found->second];
}

}  // namespace Mitosa
