/*
 * Loads checked-in test vectors and turns text into bytes, reporting bad input by exception so
 * that a test stops at the load and not at a later comparison.
 */
#include "vectors.h"

#include <stdexcept>

#include "support/files.h"

namespace Mitosa::Storage::Testing {

// Two digits make a byte: "1f" gives 1 * 16 + 15 = 31. Only lower-case letters are accepted, and a
// last digit without a partner is left out.
std::vector<std::uint8_t> Hex(std::string_view text) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        throw std::invalid_argument("not a hexadecimal digit");
    };
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(digit(text[i]) * 16 + digit(text[i + 1])));
    }
    return bytes;
}

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> VectorFile(std::string_view name) {
    return Bytes(Mitosa::Testing::ReadWholeFile(Mitosa::Testing::TestFile(std::string("storage/vectors/") += name)));
}

Json VectorJson(std::string_view name) {
    const std::vector<std::uint8_t> bytes = VectorFile(name);
    // The view points into bytes, which must stay alive until parsing is done.
    JsonResult parsed = ParseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!parsed) throw std::runtime_error(parsed.Error);
    return std::move(parsed.Value);
}

}  // namespace Mitosa::Storage::Testing
