// One TrueType face: its characters, advances, kerning and the distance fields of its glyphs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"

struct stbtt_fontinfo;

namespace Mitosa {

/// A glyph's distance field: 128 on the outline, more inside, less outside, one byte a pixel, top row first.
/// `Offset` is where its upper left corner lies from the pen, in pixels with y down.
struct SdfBitmap {
    int Width = 0;
    int Height = 0;
    Vector2Int Offset{0};
    std::vector<std::uint8_t> Pixels;
};

/// Metrics are in ems (the font size is one em), with y up from the baseline. The face keeps the file's bytes for
/// as long as it lives; a file that is not a font is refused, never trusted.
class FontFace {
public:
    static std::unique_ptr<FontFace> Load(const std::filesystem::path& file, std::string& error);
    static std::unique_ptr<FontFace> FromBytes(std::string name, std::vector<std::uint8_t> bytes, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Name() const { return _name; }
    /// Zero when the face has no glyph for the character.
    int GlyphIndex(char32_t character) const;
    float Advance(int glyph) const;
    /// What to add to the advance between two glyphs that follow each other.
    float Kerning(int left, int right) const;
    float Ascent() const { return _ascent; }
    /// Below the baseline, so negative.
    float Descent() const { return _descent; }
    float LineGap() const { return _lineGap; }

    /// The glyph's field at `pixelsPerEm`, reaching `padding` pixels beyond its outline; nothing for a glyph with
    /// no outline, such as a space.
    std::optional<SdfBitmap> BakeSdf(int glyph, float pixelsPerEm, int padding) const;
    /// The box that `BakeSdf` gives the same glyph, without its pixels: what laying text out needs.
    std::optional<SdfBitmap> MeasureSdf(int glyph, float pixelsPerEm, int padding) const;

private:
    FontFace() = default;

    std::string _name;
    std::vector<std::uint8_t> _bytes;
    std::unique_ptr<stbtt_fontinfo> _info;
    float _emScale = 0;
    float _ascent = 0, _descent = 0, _lineGap = 0;
};

}  // namespace Mitosa
