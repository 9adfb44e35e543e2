// Set texts kept for whoever asks by value, such as a canvas label drawn each frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/text/text_layout.h"

namespace Mitosa {

/// One per engine. Hands out the layout of a text, settings and area, setting it only the first time they are
/// asked together; a steady frame finds every layout it asks for and allocates nothing. It keeps at most
/// `kMaxEntries`, forgetting the one asked longest ago first. A layout handed out stays valid until the next call.
class TextLayoutCache {
public:
    static constexpr std::size_t kMaxEntries = 512;

    static TextLayoutCache& Current();

    const TextLayout& Get(std::string_view text, const TextSettings& settings, const Rect& area);
    /// As `TextLayout::Measure`.
    Vector2 Measure(std::string_view text, const TextSettings& settings, float maxWidth);

    std::size_t EntryCount() const { return _entries.size(); }
    /// How many texts it has set.
    int ShapeCount() const { return _shapeCount; }

private:
    struct Entry {
        std::string Text;
        TextSettings Settings;
        Rect Area;
        TextLayout Layout;
        std::uint64_t LastUsed = 0;
    };

    static std::size_t HashOf(std::string_view text, const TextSettings& settings, const Rect& area);
    void ForgetOldest();

    std::unordered_multimap<std::size_t, std::unique_ptr<Entry>> _entries;
    std::uint64_t _calls = 0;
    int _shapeCount = 0;
};

}  // namespace Mitosa
