#include "engine/render/mipmaps.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace Mitosa {
namespace {

/// At most this many threads halve a level; the start waits on them.
constexpr unsigned kMostThreads = 8;
/// A level with fewer rows than this is halved on the calling thread alone: starting threads would cost more.
constexpr int kRowsWorthThreads = 256;
/// Rows handed to a thread at a time.
constexpr int kRowsPerShare = 32;

/// Fills rows [first, end) of `half` from `full`.
void HalveRows(const Image& full, Image& half, int first, int end) {
    const bool pairedColumns = full.Width > 1;
    const bool pairedRows = full.Height > 1;
    const unsigned count = (pairedColumns ? 2u : 1u) * (pairedRows ? 2u : 1u);
    for (int y = first; y < end; ++y) {
        const std::uint8_t* upper = full.Row(std::min(2 * y, full.Height - 1));
        const std::uint8_t* lower = full.Row(std::min(2 * y + 1, full.Height - 1));
        std::uint8_t* out = half.Row(y);
        for (int x = 0; x < half.Width; ++x) {
            const std::size_t left = std::size_t(std::min(2 * x, full.Width - 1)) * 4;
            const std::size_t right = std::size_t(std::min(2 * x + 1, full.Width - 1)) * 4;
            for (std::size_t c = 0; c < 4; ++c) {
                unsigned sum = upper[left + c];
                if (pairedColumns) sum += upper[right + c];
                if (pairedRows) sum += lower[left + c];
                if (pairedColumns && pairedRows) sum += lower[right + c];
                out[std::size_t(x) * 4 + c] = static_cast<std::uint8_t>((sum + count / 2) / count);
            }
        }
    }
}

Image Halve(const Image& full) {
    Image half = Image::Blank(std::max(full.Width / 2, 1), std::max(full.Height / 2, 1));
    if (half.Height < kRowsWorthThreads) {
        HalveRows(full, half, 0, half.Height);
        return half;
    }
    std::atomic<int> next = 0;
    const auto halveSome = [&] {
        for (int first = next.fetch_add(kRowsPerShare); first < half.Height; first = next.fetch_add(kRowsPerShare))
            HalveRows(full, half, first, std::min(first + kRowsPerShare, half.Height));
    };
    const unsigned threads = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMostThreads);
    {
        std::vector<std::jthread> helpers;
        for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(halveSome);
        halveSome();
    }
    return half;
}

}  // namespace

std::vector<Image> BuildMipmaps(const Image& top) {
    std::vector<Image> levels;
    if (top.Empty()) return levels;
    const Image* above = &top;
    while (above->Width > 1 || above->Height > 1) {
        levels.push_back(Halve(*above));
        above = &levels.back();
    }
    return levels;
}

}  // namespace Mitosa
