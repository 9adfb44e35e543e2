// The faces that text is set in, and which of them draws a character.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/text/font_face.h"

namespace Mitosa {

enum class FontStyle : std::uint8_t { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

inline FontStyle WithBold(FontStyle style, bool bold) {
    return FontStyle((std::uint8_t(style) & 2u) | (bold ? 1u : 0u));
}
inline FontStyle WithItalic(FontStyle style, bool italic) {
    return FontStyle((std::uint8_t(style) & 1u) | (italic ? 2u : 0u));
}

/// The face and glyph that draw a character, and what the drawing must fake because that face lacks the style.
struct GlyphChoice {
    std::uint16_t Face = 0;
    int Glyph = 0;
    bool FakeBold = false;
    bool FakeItalic = false;
};

/// One per engine. The main family comes in four styles; after it come fallback faces, asked in order for any
/// character the main family lacks. Faces are read from the system's font folders once, when the library is made.
class FontLibrary {
public:
    /// Reads the system's faces; with none found it logs what to install, and every character is missing.
    FontLibrary();
    /// With exactly these faces: the first is the regular style, the others fallbacks.
    explicit FontLibrary(std::vector<std::unique_ptr<FontFace>> faces);
    static FontLibrary& Current();

    /// Nothing when no face has the character.
    std::optional<GlyphChoice> Resolve(char32_t character, FontStyle style) const;
    const FontFace& Face(std::uint16_t index) const { return *_faces[index]; }
    std::size_t FaceCount() const { return _faces.size(); }
    /// The regular face, whose metrics set the lines; null with no faces.
    const FontFace* Primary() const { return _faces.empty() ? nullptr : _faces.front().get(); }

private:
    static constexpr int kNoFace = -1;

    void Add(std::unique_ptr<FontFace> face, std::optional<FontStyle> style);

    std::vector<std::unique_ptr<FontFace>> _faces;
    /// Of the main family by style; regular is face 0 whenever there is one.
    std::array<int, 4> _styled{kNoFace, kNoFace, kNoFace, kNoFace};
    std::vector<std::uint16_t> _fallbacks;
};

}  // namespace Mitosa
