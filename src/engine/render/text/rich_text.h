// Reads text with markup into characters with their style.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/text/font_library.h"

namespace Mitosa {

/// A character to set, with what the markup around it asks. `Size` multiplies the text's font size.
struct StyledCharacter {
    char32_t Code = 0;
    FontStyle Style = FontStyle::Regular;
    Color32 Colour;
    float Size = 1.0f;
};

/// Decodes UTF-8. Each byte that does not start a well-formed character (a stray continuation, a cut or overlong
/// sequence, a surrogate, a value past U+10FFFF) reads as one U+FFFD, so bad input is shown, never skipped whole.
class Utf8Reader {
public:
    explicit Utf8Reader(std::string_view text) : _text(text) {}
    bool AtEnd() const { return _at >= _text.size(); }
    std::size_t Position() const { return _at; }
    char32_t Next();

private:
    std::string_view _text;
    std::size_t _at = 0;
};

/// Turns `text` into characters, clearing `out` first. With `markup` these tags are read: <b>, <i>, <u>, <s>
/// (underline and strike are accepted and not drawn), <color=#RGB[A]|#RRGGBB[AA]|name> (quoted or not),
/// <size=N> in units of `fontSize`, <size=N%>, and their closing forms; <noparse> shows everything up to
/// </noparse> as it is written. A tag that is unknown, unclosed or malformed is shown as text; a closing tag with
/// nothing open is dropped. `color` is the colour of text outside colour tags.
void ParseRichText(std::string_view text, bool markup, float fontSize, FontStyle style, Color32 color,
                   std::vector<StyledCharacter>& out);

}  // namespace Mitosa
