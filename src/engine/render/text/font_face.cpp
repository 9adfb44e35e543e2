/*
 * Puts one font, held in memory, behind stb_truetype. Load reads the file and passes its bytes to
 * FromBytes, which fills the fields before handing the face out; the other methods only read them.
 * stb keeps a pointer into `_bytes`, so the bytes must stay unchanged and in place while `_info`
 * is used.
 */
#include "engine/render/text/font_face.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <fstream>

namespace Mitosa {

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream stream(file, std::ios::binary | std::ios::ate);
    // The stream opens at its end, so tellg is the size; -1 marks a file that did not open. An
    // empty file still reads, and FromBytes refuses it.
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
    // Turns font units into ems: with 2048 units per em it is 1/2048, so an advance of 1024 units
    // becomes 0.5.
    face->_emScale = stbtt_ScaleForMappingEmToPixels(face->_info.get(), 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(face->_info.get(), &ascent, &descent, &lineGap);
    face->_ascent = ascent * face->_emScale;
    face->_descent = descent * face->_emScale;
    face->_lineGap = lineGap * face->_emScale;
    return face;
}

// Defined here because stbtt_fontinfo is incomplete in the header and unique_ptr needs the full
// type to delete it.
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
    // The value falls from 128 at the outline to 0 at `padding` pixels outside: with 6, about 21.3
    // a pixel, so 3 pixels out gives 64.
    const float distanceScale = float(kOnEdge) / float(padding);
    unsigned char* pixels =
        stbtt_GetGlyphSDF(_info.get(), _emScale * pixelsPerEm, glyph, padding, kOnEdge, distanceScale, &bitmap.Width,
                          &bitmap.Height, &bitmap.Offset.x, &bitmap.Offset.y);
    if (!pixels) return std::nullopt;
    bitmap.Pixels.assign(pixels, pixels + std::size_t(bitmap.Width) * bitmap.Height);
    stbtt_FreeSDF(pixels, nullptr);
    return bitmap;
}

std::optional<SdfBitmap> FontFace::MeasureSdf(int glyph, float pixelsPerEm, int padding) const {
    // The same box as the distance field's: the outline's pixels, widened by the padding on every side.
    const float scale = _emScale * pixelsPerEm;
    // A zero scale, like the empty box below, gives no field in BakeSdf either; the two must
    // agree, or measured text would be laid out differently from drawn text.
    if (scale == 0.0f) return std::nullopt;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(_info.get(), glyph, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    if (x0 == x1 || y0 == y1) return std::nullopt;
    SdfBitmap box;
    // A 20 by 30 outline box with padding 6 becomes 32 by 42, its corner moved 6 left and 6 up.
    box.Width = x1 - x0 + 2 * padding;
    box.Height = y1 - y0 + 2 * padding;
    box.Offset = {x0 - padding, y0 - padding};
    return box;
}

}  // namespace Mitosa
