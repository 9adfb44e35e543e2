// Turns an outgoing packet into the bytes of one frame.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "protocol/codec/net_output_stream.h"

namespace Mitosa::Net {

/// The longest frame: its length is a u16 that counts itself.
inline constexpr std::size_t kMaxFrameBytes = 65535;

/// What goes in the two bytes in front of the body.
enum class FrameLength : std::uint8_t {
    /// The frame's total length, little-endian: a stream connection.
    Written,
    /// Two zero bytes: a message connection, where each message is one packet.
    Zero,
};

/// Sizes, then writes the packet. A packet with a value its fields cannot hold (a text over 32767 bytes, a count
/// over its field) or a frame over 65535 bytes is logged as an error and gives nothing, so nothing is sent.
std::optional<std::vector<std::uint8_t>> EncodePacket(const INetOutPacket& packet,
                                                      FrameLength length = FrameLength::Written);

/// The same into `frame`, whose capacity is kept, so a connection that encodes into one buffer allocates only while
/// its frames grow. False, with `frame` empty, where the other gives nothing.
bool EncodePacketInto(const INetOutPacket& packet, FrameLength length, std::vector<std::uint8_t>& frame);

}  // namespace Mitosa::Net
