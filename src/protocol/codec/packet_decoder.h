// Turns one received frame body into a packet object.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "protocol/codec/packet.h"

namespace Mitosa::Net {

namespace PacketsID {

/// A new, empty packet of the kind the id names, or nothing for an id that names no incoming kind.
std::unique_ptr<Packet> Create(std::int16_t id);

}  // namespace PacketsID

/// Decodes `body`, the two id bytes and the payload, and nothing beyond: the caller passes exactly the bytes of
/// one frame. `frameSize` is recorded as the packet's `Size`. A body too short for an id, an unknown id or a
/// payload that cannot be read is logged and gives nothing; trailing bytes are ignored.
std::unique_ptr<Packet> DecodePacket(std::span<const std::uint8_t> body, int frameSize);
/// The same, reading into `spare` when it is a cleared packet of the body's kind (`Packet::Clear`); otherwise
/// `spare` is dropped and a new packet made.
std::unique_ptr<Packet> DecodePacket(std::span<const std::uint8_t> body, int frameSize, std::unique_ptr<Packet> spare);

}  // namespace Mitosa::Net
