// How two id bytes name a packet kind.
#pragma once

#include <cstdint>

namespace Mitosa::Net {

/// The id of the kind whose body starts with the bytes `module`, `message`: the two read as one little-endian i16.
constexpr std::int16_t PacketIdOf(std::uint8_t module, std::uint8_t message) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(module | message << 8));
}

}  // namespace Mitosa::Net
