/*
 * Turns UTF-8 text into one StyledCharacter per code point. ParseRichText walks the bytes: a
 * noparse block is added without looking for tags, a tag that Reader::Apply knows changes the open
 * styles, and whatever is left is decoded by Utf8Reader and given to Reader::Add, which stamps it
 * with the styles open at that moment. Bad input raises no error: malformed bytes become U+FFFD,
 * and tags that cannot be read appear as text.
 */
#include "engine/render/text/rich_text.h"

#include <array>
#include <optional>

#include "engine/base/text.h"

namespace Mitosa {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
/// Longer than any tag that is read; a '<' with no '>' within this is text.
constexpr std::size_t kMaxTag = 64;
/// Deeper nesting is still read, but closes back only to this depth.
constexpr std::size_t kMaxDepth = 32;
constexpr float kMinSize = 0.05f;
constexpr float kMaxSize = 20.0f;

struct NamedColor {
    std::string_view Name;
    Color32 Value;
};

// Names match in any case; "green" is full green, not the darker one CSS gives that name.
constexpr std::array kNamedColors{
    NamedColor{"black", {0, 0, 0, 255}},      NamedColor{"white", {255, 255, 255, 255}},
    NamedColor{"red", {255, 0, 0, 255}},      NamedColor{"green", {0, 255, 0, 255}},
    NamedColor{"blue", {0, 0, 255, 255}},     NamedColor{"yellow", {255, 255, 0, 255}},
    NamedColor{"orange", {255, 128, 0, 255}}, NamedColor{"purple", {160, 32, 240, 255}},
    NamedColor{"grey", {128, 128, 128, 255}}, NamedColor{"gray", {128, 128, 128, 255}},
    NamedColor{"cyan", {0, 255, 255, 255}},   NamedColor{"magenta", {255, 0, 255, 255}},
};

std::string_view Unquote(std::string_view value) {
    value = Trim(value);
    // Only a matching pair is taken off; the length test keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return Trim(value);
}

std::optional<Color32> ReadColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        // A bad hex value does not fall through to the names; the empty result makes Apply show
        // the tag.
        if (const std::optional<Color> color = Color::FromHex(value)) return Color32::From(*color);
        return std::nullopt;
    }
    for (const NamedColor& named : kNamedColors) {
        if (EqualsIgnoreCase(value, named.Name)) return named.Value;
    }
    return std::nullopt;
}

/// The size as a factor of the base size.
std::optional<float> ReadSize(std::string_view value, float fontSize) {
    value = Unquote(value);
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    const std::optional<double> number = ParseNumber(value);
    if (!number || !std::isfinite(*number) || *number <= 0) return std::nullopt;
    // At base size 20, "30" and "150%" both give 1.5. Without a positive base size a plain number
    // gives the factor 1, so nothing is divided by zero.
    const double factor = percent ? *number / 100.0 : (fontSize > 0 ? *number / fontSize : 1.0);
    return Clamp(float(factor), kMinSize, kMaxSize);
}

/// The markup state while reading: open styles and the stacks of colour and size.
class Reader {
public:
    Reader(float fontSize, FontStyle style, Color32 color, std::vector<StyledCharacter>& out)
        : _fontSize(fontSize), _baseStyle(style), _baseColor(color), _out(out) {}

    void Add(char32_t code) {
        // Tags only add to the base style: a closing tag cannot take away bold that the caller
        // set.
        FontStyle style = _baseStyle;
        if (_bold > 0) style = WithBold(style, true);
        if (_italic > 0) style = WithItalic(style, true);
        _out.push_back(
            {code, style, _colors.empty() ? _baseColor : _colors.back(), _sizes.empty() ? 1.0f : _sizes.back()});
    }

    /// Reads `tag` (between the brackets); false when it is not one that is known, so it is shown.
    bool Apply(std::string_view tag) {
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing) tag.remove_prefix(1);
        const std::size_t equals = tag.find('=');
        const std::string_view name = Trim(tag.substr(0, equals));
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : tag.substr(equals + 1);
        const bool hasValue = equals != std::string_view::npos;
        // A closing tag with a value is not accepted, so it is shown.
        if (closing && hasValue) return false;

        if (EqualsIgnoreCase(name, "b")) return Count(_bold, closing, hasValue);
        if (EqualsIgnoreCase(name, "i")) return Count(_italic, closing, hasValue);
        // Known but without effect on the style: they vanish from the text, and closing ones need
        // no opening.
        if (EqualsIgnoreCase(name, "u") || EqualsIgnoreCase(name, "s")) return !hasValue;
        if (EqualsIgnoreCase(name, "color")) {
            if (closing) return Pop(_colors);
            const std::optional<Color32> color = ReadColor(value);
            return color && Push(_colors, *color);
        }
        if (EqualsIgnoreCase(name, "size")) {
            if (closing) return Pop(_sizes);
            const std::optional<float> size = ReadSize(value, _fontSize);
            return size && Push(_sizes, *size);
        }
        return false;
    }

private:
    // A depth rather than a flag, so the inner of two nested tags closes without ending the outer.
    // It stops at 0; below that, a stray closing tag would cancel the next opening one.
    static bool Count(int& depth, bool closing, bool hasValue) {
        if (hasValue) return false;
        depth = closing ? std::max(depth - 1, 0) : depth + 1;
        return true;
    }
    template <class T>
    static bool Push(std::vector<T>& stack, T value) {
        // On a full stack the top is replaced, so the 33rd nested colour applies at once but the
        // 32nd is lost.
        if (stack.size() < kMaxDepth)
            stack.push_back(value);
        else
            stack.back() = value;
        return true;
    }
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
        return true;
    }

    float _fontSize;
    FontStyle _baseStyle;
    Color32 _baseColor;
    std::vector<StyledCharacter>& _out;
    int _bold = 0, _italic = 0;
    // Stacks, since closing a tag must bring back the value before it.
    std::vector<Color32> _colors;
    std::vector<float> _sizes;
};

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

// Needs `_at` inside the text. It moves on by at least one byte whatever it finds, so loops over
// it end.
char32_t Utf8Reader::Next() {
    const auto lead = static_cast<unsigned char>(_text[_at]);
    int length = 0;
    char32_t code = 0;
    // The smallest code that needs this length; C0 AF would give 0x2F, below 0x80, and is refused
    // as overlong.
    char32_t least = 0;
    if (lead < 0x80) {
        ++_at;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        ++_at;
        return kReplacement;
    }
    if (_at + std::size_t(length) > _text.size()) {
        ++_at;
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(_text[_at + std::size_t(i)]);
        if (!IsContinuation(byte)) {
            // Only the lead byte is skipped, so what follows is kept: C3 41 gives U+FFFD and then
            // 'A'.
            ++_at;
            return kReplacement;
        }
        // Each byte adds six bits: E2 80 A6 goes 0x2, 0x80, 0x2026.
        code = (code << 6) | (byte & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++_at;
        return kReplacement;
    }
    _at += std::size_t(length);
    return code;
}

void ParseRichText(std::string_view text, bool markup, float fontSize, FontStyle style, Color32 color,
                   std::vector<StyledCharacter>& out) {
    out.clear();
    Reader reader(fontSize, style, color, out);
    constexpr std::string_view kNoParse = "<noparse>";
    constexpr std::string_view kNoParseEnd = "</noparse>";
    std::size_t at = 0;
    while (at < text.size()) {
        if (markup && text[at] == '<') {
            const std::string_view rest = text.substr(at);
            if (rest.size() >= kNoParse.size() && EqualsIgnoreCase(rest.substr(0, kNoParse.size()), kNoParse)) {
                // Everything up to the closing tag, or to the end when it never closes, is plain text.
                const std::size_t start = at + kNoParse.size();
                std::size_t end = start;
                while (end < text.size() &&
                       !(text[end] == '<' && EqualsIgnoreCase(text.substr(end, kNoParseEnd.size()), kNoParseEnd)))
                    ++end;
                Utf8Reader literal(text.substr(start, end - start));
                while (!literal.AtEnd()) reader.Add(literal.Next());
                // An unclosed block leaves `end` at the text's end, and adding the tag's length
                // would pass it.
                at = std::min(text.size(), end + kNoParseEnd.size());
                continue;
            }
            const std::size_t close = rest.find('>');
            // Another '<' before the '>' means this one opens no tag: in "a < b <i>" the first is
            // shown and the second still gets read.
            if (close != std::string_view::npos && close <= kMaxTag &&
                rest.substr(1, close - 1).find('<') == std::string_view::npos &&
                reader.Apply(rest.substr(1, close - 1))) {
                at += close + 1;
                continue;
            }
        }
        // A refused '<' is added alone, and reading goes on right after it.
        Utf8Reader one(text.substr(at));
        reader.Add(one.Next());
        at += one.Position();
    }
}

}  // namespace Mitosa
