// An entry's way between a record's document and the catalog: BSON, then the cipher. These read data from outside,
// so they never throw: a failure is logged with the record's type name and comes back as nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/json.h"

namespace Mitosa::Storage {

/// The store derives each entry's key with one iteration: stored files fix it.
inline constexpr int kDerivationIterations = 1;

/// The enciphered entry of `document`, or nothing after logging.
std::optional<std::vector<std::uint8_t>> TrySerializeAndEncrypt(const Json& document, std::string_view passPhrase,
                                                                std::string_view typeName);

/// The document inside an entry, or nothing: after logging, except for data of fewer than two bytes, which other
/// writers leave behind for an empty entry.
std::optional<Json> TryDecryptAndDeserialize(std::span<const std::uint8_t> encrypted, std::string_view passPhrase,
                                             std::string_view typeName);

}  // namespace Mitosa::Storage
