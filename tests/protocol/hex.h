// Byte strings written as hexadecimal pairs, the way packet tables are read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Mitosa::Net::Testing {

/// "02 01 | 0A 00": pairs of hexadecimal digits; blanks and "|" separate fields for the reader.
std::vector<std::uint8_t> Hex(std::string_view text);

/// "02 01 0A 00".
std::string ToHex(const std::vector<std::uint8_t>& bytes);

}  // namespace Mitosa::Net::Testing
