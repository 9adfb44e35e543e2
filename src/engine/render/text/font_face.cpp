#include "engine/render/text/font_face.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <fstream>

namespace Mitosa {

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = stream ? std::streamoff(stream.tellg()) : -1;
    std::vector<std::uint8_t> bytes(size > 0 ? std::size_t(size) : 0);
    stream.seekg(0);
    if (size < 0 || !stream.read(reinterpret_cast<char*>(bytes.data()), size)) {
        error = "cannot read " + file.string();
        return nullptr;
    }
    return FromBytes(file.stem().string(), std::move(bytes), error);
}

std::unique_ptr<FontFace> FontFace::FromBytes(std::string name, std::vector<std::uint8_t> bytes, std::string& error) {
    std::unique_ptr<FontFace> face(new FontFace());
    face->_name = std::move(name);
    face->_bytes = std::move(bytes);
    face->_info = std::make_unique<stbtt_fontinfo>();
    // The reader trusts the tables it finds, so only a file that starts like a font and holds one is taken.
    const int offset = face->_bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(face->_bytes.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(face->_info.get(), face->_bytes.data(), offset)) {
        error = face->_name + " is not a TrueType font";
        return nullptr;
    }
    face->_emScale = stbtt_ScaleForMappingEmToPixels(face->_info.get(), 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(face->_info.get(), &ascent, &descent, &lineGap);
    face->_ascent = ascent * face->_emScale;
    face->_descent = descent * face->_emScale;
    face->_lineGap = lineGap * face->_emScale;
    return face;
}

FontFace::~FontFace() = default;

int FontFace::GlyphIndex(char32_t character) const {
    return stbtt_FindGlyphIndex(_info.get(), static_cast<int>(character));
}

float FontFace::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(_info.get(), glyph, &advance, &bearing);
    return advance * _emScale;
}

float FontFace::Kerning(int left, int right) const {
    return stbtt_GetGlyphKernAdvance(_info.get(), left, right) * _emScale;
}

std::optional<SdfBitmap> FontFace::BakeSdf(int glyph, float pixelsPerEm, int padding) const {
    constexpr unsigned char kOnEdge = 128;
    SdfBitmap bitmap;
    const float distanceScale = float(kOnEdge) / float(padding);
    unsigned char* pixels =
        stbtt_GetGlyphSDF(_info.get(), _emScale * pixelsPerEm, glyph, padding, kOnEdge, distanceScale, &bitmap.Width,
                          &bitmap.Height, &bitmap.Offset.x, &bitmap.Offset.y);
    if (!pixels) return std::nullopt;
    bitmap.Pixels.assign(pixels, pixels + std::size_t(bitmap.Width) * bitmap.Height);
    stbtt_FreeSDF(pixels, nullptr);
    return bitmap;
}

}  // namespace Mitosa
