// An engine with the render fixture's screen and atlas, and helpers that set text with the system's fonts.
#pragma once

#include <string_view>

#include "engine/render/render_fixture.h"
#include "engine/render/text/font_library.h"
#include "engine/render/text/text_layout.h"

namespace Mitosa::Testing {

class TextTest : public RenderTest {
protected:
    static constexpr float kOpen = std::numeric_limits<float>::infinity();

    static TextSettings Settings(float fontSize = 20.0f) {
        TextSettings settings;
        settings.FontSize = fontSize;
        return settings;
    }

    /// Each line's characters, rebuilt from the glyph keys (spaces are not glyphs, so they are absent).
    std::vector<std::u32string> LineCharacters(const TextLayout& layout, std::u32string_view alphabet) const {
        const FontLibrary& fonts = FontLibrary::Current();
        std::vector<std::u32string> lines;
        for (const TextLine& line : layout.Lines()) {
            std::u32string text;
            for (const SetGlyph& glyph : layout.Glyphs().subspan(line.First, line.Count)) {
                char32_t found = U'?';
                for (const char32_t code : alphabet) {
                    const std::optional<GlyphChoice> choice = fonts.Resolve(code, FontStyle::Regular);
                    if (choice && choice->Face == glyph.Key.Face && choice->Glyph == glyph.Key.Glyph) found = code;
                }
                text.push_back(glyph.Missing ? U'□' : found);
            }
            lines.push_back(text);
        }
        return lines;
    }
};

}  // namespace Mitosa::Testing
