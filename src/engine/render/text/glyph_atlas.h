// Pages of glyph distance fields, baked when first needed and bounded in size.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/text/font_face.h"

namespace Mitosa {

class FontLibrary;

/// A glyph of one face.
struct GlyphKey {
    std::uint16_t Face = 0;
    int Glyph = 0;
    bool operator==(const GlyphKey&) const = default;
};

/// Where a baked glyph lies. `Plane` is its field's box from the pen in ems, y up; `Uv` its place on the page,
/// from the top left with v down, as sprites are. An outline-less glyph (a space) has `Empty` set and no place.
struct GlyphPlace {
    std::uint8_t Page = 0;
    bool Empty = false;
    Rect Plane;
    Rect Uv;
};

/// Distance fields made ahead of their place on the atlas, key by key; an empty field is an outline-less glyph.
struct PrebakedGlyphs {
    std::vector<GlyphKey> Keys;
    std::vector<std::optional<SdfBitmap>> Fields;
};

/// One per engine. Each glyph is baked once at `kPixelsPerEm` with its field reaching `kPadding` pixels beyond the
/// outline, and packed onto one of at most `kMaxPages` pages. Baking costs about half a millisecond, so a frame
/// bakes at most `kGlyphsPerFrame` new glyphs; the rest are baked in the frames after, when asked again. When every
/// page is full, the page used longest ago is cleared for new glyphs and `Generation` grows, so that whoever
/// holds places looks them up again. Main thread only; the backend uploads the pages whose version changed.
class GlyphAtlas {
public:
    static constexpr int kPageSide = 1024;
    static constexpr int kMaxPages = 4;
    static constexpr float kPixelsPerEm = 48.0f;
    static constexpr int kPadding = 6;
    static constexpr int kGlyphsPerFrame = 24;
    /// How far the field reaches beyond the outline, in ems: the widest outline it can draw.
    static constexpr float kFieldReach = float(kPadding) / kPixelsPerEm;

    /// Pages of another size or number serve tests of a full atlas; the backend draws only the default ones.
    explicit GlyphAtlas(int pageSide = kPageSide, int maxPages = kMaxPages);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    static GlyphAtlas& Current();

    /// The glyph's place, baking it if this frame's budget allows; null while it waits for a later frame.
    const GlyphPlace* Find(GlyphKey key);
    /// Bakes every character of the ranges (inclusive pairs) in the regular style of the main family, whatever the
    /// budget: for the scripts that are sure to be shown, at start. The three steps below, one after the other.
    void Prebake(std::span<const std::pair<char32_t, char32_t>> ranges);
    /// Latin with its accented letters, and Cyrillic.
    void PrebakeCommonScripts();
    static std::span<const std::pair<char32_t, char32_t>> CommonScripts();

    /// The glyphs of the ranges' characters in the regular style of the main family that the atlas lacks.
    std::vector<GlyphKey> Missing(std::span<const std::pair<char32_t, char32_t>> ranges) const;
    /// Bakes their fields on a few threads. It changes nothing, so another thread may run it while the start goes
    /// on, as long as `fonts` lives and the atlas is not switched to measuring meanwhile.
    PrebakedGlyphs BakeAhead(std::vector<GlyphKey> keys, const FontLibrary& fonts) const;
    /// Places glyphs baked ahead, in their order, but for those placed meanwhile.
    void Add(const PrebakedGlyphs& glyphs);
    /// A run that never draws lays text out all the same: glyphs are then measured, not baked, take no page and
    /// no frame budget, and common scripts are not baked ahead.
    void SetMeasureOnly(bool measureOnly) { _measureOnly = measureOnly; }
    bool IsMeasureOnly() const { return _measureOnly; }
    /// Marks pages as used this frame (bit i for page i), so that they are cleared last.
    void Touch(std::uint32_t pages);

    std::uint32_t Generation() const { return _generation; }
    std::size_t GlyphCount() const { return _places.size(); }
    int PageCount() const { return static_cast<int>(_pages.size()); }
    int PageSide() const { return _pageSide; }
    int MaxPages() const { return _maxPages; }
    /// One byte a pixel, `PageSide` square, top row first.
    const std::vector<std::uint8_t>& PagePixels(int page) const;
    /// Grows each time the page's pixels change.
    std::uint32_t PageVersion(int page) const;

private:
    struct Page;
    struct KeyHash {
        std::size_t operator()(const GlyphKey& key) const {
            return std::hash<std::uint64_t>{}((std::uint64_t(key.Face) << 32) | std::uint32_t(key.Glyph));
        }
    };

    std::int64_t CurrentFrame() const;
    const GlyphPlace* Bake(GlyphKey key);
    /// The distance field of the key's glyph, or its box alone when only measuring; reads nothing that changes,
    /// so any thread may make one.
    std::optional<SdfBitmap> Field(const FontLibrary& fonts, GlyphKey key) const;
    /// Places a field made by `Field` on a page and keeps it under its key.
    const GlyphPlace* Store(GlyphKey key, const std::optional<SdfBitmap>& field);
    bool Place(Vector2Int size, int& page, Vector2Int& at);
    bool ClearOldestPage();

    int _pageSide;
    int _maxPages;
    std::vector<std::unique_ptr<Page>> _pages;
    std::unordered_map<GlyphKey, GlyphPlace, KeyHash> _places;
    std::uint32_t _generation = 1;
    std::int64_t _budgetFrame = -1;
    int _bakedThisFrame = 0;
    bool _measureOnly = false;
};

}  // namespace Mitosa
