// Where in an XML text a node or attribute is, as a line number for error messages.
#pragma once

#include <pugixml.hpp>

#include <string_view>

namespace Mitosa::XmlPosition {

/// The line (from 1) of a byte offset.
int LineOf(std::string_view text, std::ptrdiff_t offset);

/// The offset of the attribute `name` in the start tag of `node`, or of the tag itself when it cannot be found.
std::ptrdiff_t AttributeOffset(std::string_view text, const pugi::xml_node& node, std::string_view name);

}  // namespace Mitosa::XmlPosition
