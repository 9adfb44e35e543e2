// JSON and BSON at the edge of the program. Everything read from outside goes through these functions: they bound
// the nesting depth, check every size before trusting it, and report a damaged input as a text instead of throwing.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Mitosa {

/// Objects keep the order in which their members were added or read.
using Json = nlohmann::ordered_json;

/// Deeper input is refused: the library's tree recurses, and no file or message of ours nests this far.
inline constexpr std::size_t kMaxJsonDepth = 64;

/// The value read, or what was wrong with the input. `Value` is null when `Error` is set.
struct JsonResult {
    Json Value;
    std::string Error;

    bool Ok() const { return Error.empty(); }
    explicit operator bool() const { return Ok(); }
};

/// Parses one JSON text with nothing but white space after it. Comments are not allowed.
JsonResult ParseJson(std::string_view text);

/// Writes compact JSON, or indented by `indent` spaces when it is positive. Text that is not UTF-8 (it may come from
/// BSON, which does not check) is written with replacement characters instead of failing.
std::string DumpJson(const Json& value, int indent = -1);

/// Reads one BSON document that fills `bytes` exactly.
JsonResult ReadBson(std::span<const std::uint8_t> bytes);

/// The BSON bytes of `value`, or what cannot be written: BSON holds only objects at the top, no key with a zero
/// byte and no unsigned number above the largest signed 64-bit one.
struct BsonResult {
    std::vector<std::uint8_t> Bytes;
    std::string Error;

    bool Ok() const { return Error.empty(); }
    explicit operator bool() const { return Ok(); }
};

BsonResult WriteBson(const Json& value);

}  // namespace Mitosa
