/*
 * Fills numbered placeholders such as "{0}", "{1,8}" or "{2:pattern}" in a text with arguments.
 * Format scans the string once, ReadPlaceholder parses each opening brace, FormatArg::ToText
 * renders the argument and Padded sets its width. Mistakes in the string do not stop the work: the
 * faulty piece is shown as written, or the number in its default form, and WarnOnce logs the
 * problem. Inserted values are not scanned again, so braces inside an argument come out as they
 * are.
 */
#include "engine/base/format.h"

#include <fmt/format.h>

#include <string>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/base/number_format.h"
#include "engine/base/services.h"

namespace Mitosa {
namespace {

/// Format strings already reported, so a text shown every frame warns once.
struct FormatWarnings {
    std::unordered_set<std::string> Reported;
};

// The format string alone is the key, so a string with two different problems has just the first
// one reported.
void WarnOnce(std::string_view format, std::string_view problem) {
    try {
        auto& warnings = Services::Get<FormatWarnings>();
        if (!warnings.Reported.emplace(format).second) return;
    } catch (const std::logic_error&) {
        // With no engine there is nowhere to remember it: every use warns.
    }
    Log::Warning("Format string \"{}\": {}", format, problem);
}

// Positive alignment pads on the left and negative on the right: "42" at 5 gets three blanks
// before it, at -5 three after. Longer text is not cut, and the width counts bytes, not
// characters.
std::string Padded(std::string text, int alignment) {
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    if (text.size() >= width) return text;
    const std::string padding(width - text.size(), ' ');
    return alignment < 0 ? text + padding : padding + text;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

/// One placeholder read from `format` at `start` (its "{"); `End` is one past its "}".
struct Placeholder {
    std::size_t Index = 0;
    int Alignment = 0;
    std::string_view Pattern;
    std::size_t End = 0;
};

// Gives nothing for anything malformed, and the caller then prints the brace as text. Blanks are
// skipped around the index and the alignment, but not between a minus and its digits nor after the
// colon, where they belong to the pattern.
std::optional<Placeholder> ReadPlaceholder(std::string_view format, std::size_t start) {
    // The limits are tested after each digit, so a long run of digits stops before the number can
    // overflow.
    constexpr std::size_t kMaxIndex = 1'000'000;
    constexpr int kMaxAlignment = 1'000;
    Placeholder result;
    std::size_t i = start + 1;
    const auto skipBlanks = [&] {
        while (i < format.size() && format[i] == ' ') ++i;
    };
    skipBlanks();
    if (i >= format.size() || !IsDigit(format[i])) return std::nullopt;
    while (i < format.size() && IsDigit(format[i])) {
        result.Index = result.Index * 10 + static_cast<std::size_t>(format[i++] - '0');
        if (result.Index > kMaxIndex) return std::nullopt;
    }
    skipBlanks();
    if (i < format.size() && format[i] == ',') {
        ++i;
        skipBlanks();
        const bool left = i < format.size() && format[i] == '-';
        if (left) ++i;
        if (i >= format.size() || !IsDigit(format[i])) return std::nullopt;
        while (i < format.size() && IsDigit(format[i])) {
            result.Alignment = result.Alignment * 10 + (format[i++] - '0');
            if (result.Alignment > kMaxAlignment) return std::nullopt;
        }
        if (left) result.Alignment = -result.Alignment;
        skipBlanks();
    }
    if (i < format.size() && format[i] == ':') {
        const std::size_t patternStart = ++i;
        while (i < format.size() && format[i] != '}' && format[i] != '{') ++i;
        // The pattern is a view into `format` and lives no longer than that text. It cannot
        // contain braces: an opening one ends the loop and fails the check for "}" below.
        result.Pattern = format.substr(patternStart, i - patternStart);
    }
    if (i >= format.size() || format[i] != '}') return std::nullopt;
    result.End = i + 1;
    return result;
}

}  // namespace

// fmt ignores the machine's locale here, so the decimal separator is a point everywhere.
std::string DefaultText(Vector2 vector) {
    return fmt::format("({:.2f}, {:.2f})", vector.x, vector.y);
}

std::string DefaultText(Vector3 vector) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", vector.x, vector.y, vector.z);
}

std::string DefaultText(Color color) {
    return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", color.R, color.G, color.B, color.A);
}

std::string DefaultText(const Rect& rect) {
    return fmt::format("(x:{:.2f}, y:{:.2f}, width:{:.2f}, height:{:.2f})", rect.X, rect.Y, rect.Width, rect.Height);
}

std::optional<std::string> FormatArg::ToText(std::string_view format) const {
    return std::visit(
        [format](const auto& value) -> std::optional<std::string> {
            using T = std::decay_t<decltype(value)>;
            // The pattern matters for numbers alone. An empty argument, a bool or a string ignores
            // it without a warning, so an empty result can come from FormatNumber and nowhere
            // else.
            if constexpr (std::is_same_v<T, std::monostate>) {
                return std::string();
            } else if constexpr (std::is_same_v<T, bool>) {
                return value ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else {
                return FormatNumber(value, format);
            }
        },
        _value);
}

std::string Format(std::string_view format, std::span<const FormatArg> args) {
    std::string text;
    text.reserve(format.size() + 16 * args.size());
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c == '}') {
            // Doubled braces stand for one. In "{{{0}}}" with the argument 7, the first pair gives
            // "{", the placeholder ends at the first closing brace and the remaining pair gives
            // "}", making "{7}".
            if (i + 1 < format.size() && format[i + 1] == '}') {
                text += '}';
                i += 2;
                continue;
            }
            WarnOnce(format, "a closing brace without its opening one");
            text += c;
            ++i;
            continue;
        }
        if (c != '{') {
            text += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            text += '{';
            i += 2;
            continue;
        }
        const std::optional<Placeholder> placeholder = ReadPlaceholder(format, i);
        if (!placeholder) {
            WarnOnce(format, "a brace that opens no placeholder");
            // Just the brace is copied and the scan goes on right behind it, so in "{x {0}" the
            // later placeholder is still filled.
            text += c;
            ++i;
            continue;
        }
        // Taken before `i` moves on, so that a placeholder without an argument can be shown whole:
        // "{3}" with two arguments stays "{3}".
        const std::string_view own = format.substr(i, placeholder->End - i);
        i = placeholder->End;
        if (placeholder->Index >= args.size()) {
            WarnOnce(format, fmt::format("no argument {} among {}", placeholder->Index, args.size()));
            text += own;
            continue;
        }
        const FormatArg& arg = args[placeholder->Index];
        std::optional<std::string> value = arg.ToText(placeholder->Pattern);
        if (!value) {
            WarnOnce(format, fmt::format("the number format \"{}\" is not known", placeholder->Pattern));
            // The value is dereferenced below without another test, so the default format must be
            // one that works for every kind of number.
            value = arg.ToText();
        }
        text += Padded(std::move(*value), placeholder->Alignment);
    }
    return text;
}

}  // namespace Mitosa
