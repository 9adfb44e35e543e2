/*
 * Bakes glyph distance fields and packs them onto square pages, keeping each glyph's place in
 * `_places`. Find answers from that map or, within the frame's budget, goes through Bake, Field,
 * Store and Place. Prebake chains Missing, BakeAhead and Add, which reach the same Store without
 * the budget. When the pages are full, Place has the one with the oldest `LastUsed` cleared, so
 * callers must Touch the pages they draw from, and must look places up again once `_generation`
 * changes.
 */
#include "engine/render/text/glyph_atlas.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "engine/render/text/font_library.h"

namespace Mitosa {
namespace {

/// Pixels kept clear between glyphs, so that filtering never reads a neighbour.
constexpr int kGap = 1;
/// At most this many threads bake the glyphs made ahead at the start, which waits on them.
constexpr unsigned kMostBakingThreads = 8;

constexpr std::pair<char32_t, char32_t> kCommonScripts[] = {
    {0x0020, 0x007E},  // ASCII
    {0x00A0, 0x017F},  // Latin-1 supplement and Latin Extended-A
    {0x0400, 0x045F},  // Cyrillic
    {0x2026, 0x2026},  // the ellipsis
};

}  // namespace

// The packer points into `Nodes` and into itself, so a Page must not move, nor `Nodes` be resized,
// after Reset; the atlas holds pages by unique_ptr, which keeps them in place as `_pages` grows.
struct GlyphAtlas::Page {
    std::vector<std::uint8_t> Pixels;
    std::vector<stbrp_node> Nodes;
    stbrp_context Packer{};
    std::uint32_t Version = 1;
    std::int64_t LastUsed = 0;

    int Side;

    explicit Page(int side) : Pixels(std::size_t(side) * side), Nodes(std::size_t(side)), Side(side) { Reset(); }
    void Reset() {
        std::fill(Pixels.begin(), Pixels.end(), std::uint8_t{0});
        stbrp_init_target(&Packer, Side, Side, Nodes.data(), static_cast<int>(Nodes.size()));
        ++Version;
    }
};

// Touch names pages by the bits of a 32-bit mask, hence at most 32.
GlyphAtlas::GlyphAtlas(int pageSide, int maxPages)
    : _pageSide(std::max(pageSide, 16)), _maxPages(Clamp(maxPages, 1, 32)) {}
GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas& GlyphAtlas::Current() {
    return Services::Get<GlyphAtlas>();
}

std::int64_t GlyphAtlas::CurrentFrame() const {
    const FrameTime* time = Services::Find<FrameTime>();
    // Frame 0 also stands for having no frame clock; ClearOldestPage may then clear any page,
    // since `LastUsed` could never fall behind.
    return time ? time->FrameCount : 0;
}

const std::vector<std::uint8_t>& GlyphAtlas::PagePixels(int page) const {
    return _pages[std::size_t(page)]->Pixels;
}

std::uint32_t GlyphAtlas::PageVersion(int page) const {
    return _pages[std::size_t(page)]->Version;
}

void GlyphAtlas::Touch(std::uint32_t pages) {
    const std::int64_t frame = CurrentFrame();
    for (std::size_t i = 0; i < _pages.size(); ++i) {
        if (pages & (1u << i)) _pages[i]->LastUsed = frame;
    }
}

// The pointer leads into `_places`: adding glyphs leaves it valid, clearing the glyph's page does
// not.
const GlyphPlace* GlyphAtlas::Find(GlyphKey key) {
    if (const auto found = _places.find(key); found != _places.end()) return &found->second;
    if (_measureOnly) return Bake(key);
    const std::int64_t frame = CurrentFrame();
    if (frame != _budgetFrame) {
        _budgetFrame = frame;
        _bakedThisFrame = 0;
    }
    if (_bakedThisFrame >= kGlyphsPerFrame) return nullptr;
    // Spent before baking, so blank glyphs and ones that find no room count too.
    ++_bakedThisFrame;
    return Bake(key);
}

void GlyphAtlas::Prebake(std::span<const std::pair<char32_t, char32_t>> ranges) {
    Add(BakeAhead(Missing(ranges), FontLibrary::Current()));
}

void GlyphAtlas::PrebakeCommonScripts() {
    if (!_measureOnly) Prebake(kCommonScripts);
}

std::span<const std::pair<char32_t, char32_t>> GlyphAtlas::CommonScripts() {
    return kCommonScripts;
}

std::vector<GlyphKey> GlyphAtlas::Missing(std::span<const std::pair<char32_t, char32_t>> ranges) const {
    const FontLibrary& fonts = FontLibrary::Current();
    std::vector<GlyphKey> keys;
    for (const auto& [first, last] : ranges) {
        for (char32_t character = first; character <= last; ++character) {
            const std::optional<GlyphChoice> choice = fonts.Resolve(character, FontStyle::Regular);
            if (!choice) continue;
            const GlyphKey key{choice->Face, choice->Glyph};
            // Characters can share a glyph, so a key is taken only once.
            if (!_places.contains(key) && std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
        }
    }
    return keys;
}

PrebakedGlyphs GlyphAtlas::BakeAhead(std::vector<GlyphKey> keys, const FontLibrary& fonts) const {
    // The fields are the slow part and depend on nothing but the fonts: a few threads make them, and they are
    // placed in order afterwards, so the pages come out as they would one by one.
    PrebakedGlyphs baked{std::move(keys), {}};
    // Sized before the threads start: each index is claimed once from `next`, so no two threads
    // write the same element and nothing reallocates.
    baked.Fields.resize(baked.Keys.size());
    std::atomic<std::size_t> next = 0;
    const auto bakeSome = [&] {
        for (std::size_t i = next++; i < baked.Keys.size(); i = next++) baked.Fields[i] = Field(fonts, baked.Keys[i]);
    };
    const unsigned threads = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, kMostBakingThreads);
    {
        std::vector<std::jthread> helpers;
        // The calling thread bakes too, so counting starts at 1: with 8 threads and 3 keys, 2
        // helpers start. The jthreads join at the end of this block, before `baked` is returned.
        for (unsigned i = 1; i < threads && i < baked.Keys.size(); ++i) helpers.emplace_back(bakeSome);
        bakeSome();
    }
    return baked;
}

void GlyphAtlas::Add(const PrebakedGlyphs& glyphs) {
    for (std::size_t i = 0; i < glyphs.Keys.size() && i < glyphs.Fields.size(); ++i) {
        if (!_places.contains(glyphs.Keys[i])) Store(glyphs.Keys[i], glyphs.Fields[i]);
    }
}

const GlyphPlace* GlyphAtlas::Bake(GlyphKey key) {
    const FontLibrary& fonts = FontLibrary::Current();
    // Refused before Store, which would record the missing field as an outline-less glyph.
    if (key.Face >= fonts.FaceCount()) return nullptr;
    return Store(key, Field(fonts, key));
}

std::optional<SdfBitmap> GlyphAtlas::Field(const FontLibrary& fonts, GlyphKey key) const {
    if (key.Face >= fonts.FaceCount()) return std::nullopt;
    const FontFace& face = fonts.Face(key.Face);
    return _measureOnly ? face.MeasureSdf(key.Glyph, kPixelsPerEm, kPadding)
                        : face.BakeSdf(key.Glyph, kPixelsPerEm, kPadding);
}

const GlyphPlace* GlyphAtlas::Store(GlyphKey key, const std::optional<SdfBitmap>& field) {
    GlyphPlace place;
    if (!field || field->Width <= 0 || field->Height <= 0) {
        // Kept in the map so that a space is not baked again each time it is asked for.
        place.Empty = true;
        return &_places.emplace(key, place).first->second;
    }
    const auto plane = [&field] {
        // Offset has y down and Plane y up, so the bottom edge is negated: offset -40 and height
        // 46 give -6 / 48, or -0.125 em.
        return Rect{field->Offset.x / kPixelsPerEm, -(field->Offset.y + field->Height) / kPixelsPerEm,
                    field->Width / kPixelsPerEm, field->Height / kPixelsPerEm};
    };
    if (_measureOnly) {
        place.Plane = plane();
        return &_places.emplace(key, place).first->second;
    }
    int page = 0;
    Vector2Int at{0};
    // Nothing is recorded on failure, so a later Find tries again.
    if (!Place({field->Width, field->Height}, page, at)) return nullptr;
    Page& target = *_pages[std::size_t(page)];
    for (int y = 0; y < field->Height; ++y) {
        std::memcpy(target.Pixels.data() + std::size_t(at.y + y) * std::size_t(_pageSide) + std::size_t(at.x),
                    field->Pixels.data() + std::size_t(y) * field->Width, std::size_t(field->Width));
    }
    ++target.Version;
    // Counts as use, so that the next glyph of this frame does not clear the page.
    target.LastUsed = CurrentFrame();
    place.Page = static_cast<std::uint8_t>(page);
    place.Plane = plane();
    const float side = float(_pageSide);
    place.Uv = {float(at.x) / side, float(at.y) / side, float(field->Width) / side, float(field->Height) / side};
    return &_places.emplace(key, place).first->second;
}

bool GlyphAtlas::Place(Vector2Int size, int& page, Vector2Int& at) {
    stbrp_rect rect{};
    rect.w = size.x + kGap;
    rect.h = size.y + kGap;
    // Tested before the loop, so that a glyph too big for an empty page does not get one cleared
    // in vain.
    if (rect.w > _pageSide || rect.h > _pageSide) return false;
    // The first pass tries the pages there are, then adds or clears one; the second pass finds
    // that room.
    for (int attempt = 0; attempt < 2; ++attempt) {
        for (std::size_t i = 0; i < _pages.size(); ++i) {
            rect.was_packed = 0;
            if (stbrp_pack_rects(&_pages[i]->Packer, &rect, 1) && rect.was_packed) {
                page = static_cast<int>(i);
                at = {rect.x, rect.y};
                return true;
            }
        }
        if (_pages.size() < std::size_t(_maxPages))
            _pages.push_back(std::make_unique<Page>(_pageSide));
        else if (!ClearOldestPage())
            return false;
    }
    return false;
}

bool GlyphAtlas::ClearOldestPage() {
    const auto oldest = std::min_element(_pages.begin(), _pages.end(),
                                         [](const auto& a, const auto& b) { return a->LastUsed < b->LastUsed; });
    // A page drawn from this frame keeps its pixels until the frame is shown; its glyphs wait instead.
    if ((*oldest)->LastUsed >= CurrentFrame() && CurrentFrame() > 0) return false;
    const auto index = static_cast<std::uint8_t>(oldest - _pages.begin());
    // Empty places have `Page` 0 by default, without lying on it, so they are spared.
    std::erase_if(_places, [index](const auto& entry) { return !entry.second.Empty && entry.second.Page == index; });
    (*oldest)->Reset();
    ++_generation;
    return true;
}

}  // namespace Mitosa
