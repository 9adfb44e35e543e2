/*
 * Turns byte offsets in XML text into line numbers and finds where an attribute stands in its tag.
 * AttributeOffset falls back to the node's own offset when it finds no match.
 */
#include "engine/scene/xml_position.h"

#include <algorithm>
#include <cctype>

namespace Mitosa::XmlPosition {

int LineOf(std::string_view text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

std::ptrdiff_t AttributeOffset(std::string_view text, const pugi::xml_node& node, std::string_view name) {
    const std::ptrdiff_t start = node.offset_debug();
    if (start < 0 || start >= std::ssize(text)) return start;
    const std::size_t close = text.find('>', static_cast<std::size_t>(start));
    // Without a '>' the length is huge, and substr stops at the end of the text.
    const std::string_view tag = text.substr(static_cast<std::size_t>(start), close - static_cast<std::size_t>(start));
    for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        // The name must stand alone: after a space and before "=", perhaps with spaces between.
        const bool spaced = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t after = at + name.size();
        while (after < tag.size() && std::isspace(static_cast<unsigned char>(tag[after]))) ++after;
        // In Object filename="x" name="y", a search for name passes over the one inside filename.
        if (spaced && after < tag.size() && tag[after] == '=') return start + static_cast<std::ptrdiff_t>(at);
    }
    return start;
}

}  // namespace Mitosa::XmlPosition
