/*
 * Turns hand-written hex tables into bytes and bytes back into spaced upper-case pairs, so that
 * frames can be compared as text.
 */
#include "protocol/hex.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cctype>

namespace Mitosa::Net::Testing {

std::vector<std::uint8_t> Hex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::string digits;
    // Anything but a hex digit is skipped, so a pair may even straddle a separator.
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) digits.push_back(c);
        if (digits.size() == 2) {
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits, nullptr, 16)));
            digits.clear();
        }
    }
    EXPECT_TRUE(digits.empty()) << "odd digit in " << text;
    return bytes;
}

std::string ToHex(const std::vector<std::uint8_t>& bytes) {
    return fmt::format("{:02X}", fmt::join(bytes, " "));
}

}  // namespace Mitosa::Net::Testing
