/*
 * Finds a layout by a hash over its text, settings and area, and shapes it only on a miss. Measure
 * goes through Get with an altered copy of the settings, so measured and drawn texts share one
 * map, one size limit and one order of age. That age is the value of a call counter rather than a
 * clock.
 */
#include "engine/render/text/text_layout_cache.h"

#include <bit>

#include "engine/base/services.h"

namespace Mitosa {
namespace {

void Mix(std::size_t& hash, std::size_t value) {
    hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
}

void Mix(std::size_t& hash, float value) {
    // Takes the bits of the number, so 1.25 and 1.5 hash apart where a plain conversion would make
    // both 1.
    Mix(hash, std::size_t(std::bit_cast<std::uint32_t>(value)));
}

void Mix(std::size_t& hash, const Color& colour) {
    for (const float channel : {colour.R, colour.G, colour.B, colour.A}) Mix(hash, channel);
}

}  // namespace

TextLayoutCache& TextLayoutCache::Current() {
    return Services::Get<TextLayoutCache>();
}

std::size_t TextLayoutCache::HashOf(std::string_view text, const TextSettings& settings, const Rect& area) {
    std::size_t hash = std::hash<std::string_view>{}(text);
    Mix(hash, settings.FontSize);
    // Gives each small field its own bits in one number: with a Style of 0, RichText and Wrap both
    // on give 16 + 32 = 48.
    Mix(hash, std::size_t(settings.Style) | std::size_t(settings.RichText) << 4 | std::size_t(settings.Wrap) << 5 |
                  std::size_t(settings.Horizontal) << 8 | std::size_t(settings.Vertical) << 12 |
                  std::size_t(settings.Overflow) << 16);
    Mix(hash, settings.Colour);
    Mix(hash, settings.LineSpacing);
    Mix(hash, settings.OutlineWidth);
    Mix(hash, settings.OutlineColour);
    for (const float side : {area.X, area.Y, area.Width, area.Height}) Mix(hash, side);
    return hash;
}

const TextLayout& TextLayoutCache::Get(std::string_view text, const TextSettings& settings, const Rect& area) {
    ++_calls;
    const std::size_t hash = HashOf(text, settings, area);
    // Different requests can share a hash, so a hit also needs the text, settings and area to be
    // equal.
    for (auto [it, end] = _entries.equal_range(hash); it != end; ++it) {
        Entry& entry = *it->second;
        if (entry.Text == text && entry.Settings == settings && entry.Area == area) {
            entry.LastUsed = _calls;
            return entry.Layout;
        }
    }
    // Making room before the insertion keeps the map within the limit and cannot drop the layout
    // about to be returned.
    if (_entries.size() >= kMaxEntries) ForgetOldest();
    auto entry = std::make_unique<Entry>();
    entry->Text.assign(text);
    entry->Settings = settings;
    entry->Area = area;
    entry->LastUsed = _calls;
    entry->Layout.Shape(text, settings, area);
    ++_shapeCount;
    // The map owns entries through pointers, so a rehash during the insertion does not move the
    // layout itself.
    return _entries.emplace(hash, std::move(entry))->second->Layout;
}

Vector2 TextLayoutCache::Measure(std::string_view text, const TextSettings& settings, float maxWidth) {
    TextSettings measured = settings;
    measured.Overflow = TextOverflow::Overflow;
    return Get(text, measured, {0, 0, maxWidth, std::numeric_limits<float>::infinity()}).Size();
}

// Looks through the whole map, which happens only on a miss with the map full.
void TextLayoutCache::ForgetOldest() {
    auto oldest = _entries.begin();
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->second->LastUsed < oldest->second->LastUsed) oldest = it;
    }
    if (oldest != _entries.end()) _entries.erase(oldest);
}

}  // namespace Mitosa
