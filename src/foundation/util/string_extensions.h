// Plain text out of rich text.
#pragma once

#include <string>

namespace Mitosa::Tools::StringExtensions {

/// Removes the colour, size, italic, bold, underline and strike tags, opening and closing, in one pass; other tags
/// stay. A text without "<" comes back unchanged.
std::string StripRichTags(std::string text);

}  // namespace Mitosa::Tools::StringExtensions
