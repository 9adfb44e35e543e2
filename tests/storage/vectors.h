// Known answers checked in under vectors/, written by programs other than ours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"

namespace Mitosa::Storage::Testing {

/// The pass phrase that enciphers the vector catalog and entry.
inline constexpr std::string_view kVectorPassPhrase = "vector-pass-phrase1";

std::vector<std::uint8_t> Hex(std::string_view text);
std::vector<std::uint8_t> Bytes(std::string_view text);
std::vector<std::uint8_t> VectorFile(std::string_view name);
Json VectorJson(std::string_view name);

}  // namespace Mitosa::Storage::Testing
