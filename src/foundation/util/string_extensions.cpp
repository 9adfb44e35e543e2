#include "foundation/util/string_extensions.h"

#include <array>
#include <string_view>

namespace Mitosa::Tools::StringExtensions {
namespace {

/// The length of the tag that starts at `at`, or 0 when none of the stripped tags starts there.
std::size_t TagLength(std::string_view text, std::size_t at) {
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '/') ++i;
    const std::string_view rest = text.substr(i);
    // Colour and size tags carry a value up to the next ">".
    for (const std::string_view name : {"color", "size"}) {
        if (!rest.starts_with(name)) continue;
        const std::size_t close = text.find('>', i + name.size());
        if (close != std::string_view::npos) return close + 1 - at;
    }
    for (const char name : {'i', 'b', 'u', 's'}) {
        if (rest.size() >= 2 && rest[0] == name && rest[1] == '>') return i + 2 - at;
    }
    return 0;
}

}  // namespace

std::string StripRichTags(std::string text) {
    if (text.find('<') == std::string::npos) return text;
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t tag = text[i] == '<' ? TagLength(text, i) : 0;
        if (tag > 0) {
            i += tag;
        } else {
            plain += text[i++];
        }
    }
    return plain;
}

}  // namespace Mitosa::Tools::StringExtensions
