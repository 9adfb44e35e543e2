/*
 * Encodes a packet in two passes over the same Write call: the first counts the bytes and collects
 * a refusal, the second stores them in a buffer of exactly that size. The length is put in front
 * last, and a refusal at any point leaves the buffer empty.
 */
#include "protocol/codec/packet_encoder.h"

#include <boost/core/demangle.hpp>

#include <typeinfo>

#include "engine/base/log.h"
#include "protocol/codec/packet_streams.h"

namespace Mitosa::Net {

bool EncodePacketInto(const INetOutPacket& packet, FrameLength length, std::vector<std::uint8_t>& frame) {
    frame.clear();
    // Clears again because the second pass may already have filled the frame.
    const auto refuse = [&](std::string_view reason) {
        Log::Error("{} not sent: {}", boost::core::demangle(typeid(packet).name()), reason);
        frame.clear();
        return false;
    };

    PacketSizeCalculator size;
    packet.Write(size);
    if (!size.Refusal.empty()) return refuse(size.Refusal);
    // The two length bytes count too, so a body may take at most 65533 bytes. Checking before the
    // second pass also bounds what the stream allocates.
    const auto frameBytes = static_cast<std::uint64_t>(size.PacketSize) + 2;
    if (frameBytes > kMaxFrameBytes) {
        return refuse(fmt::format("a frame of {} bytes is longer than {}", frameBytes, kMaxFrameBytes));
    }

    ByteArrayOutputStream stream(frame, static_cast<std::size_t>(size.PacketSize));
    packet.Write(stream);
    // Written() starts at 2, past the length bytes, so it compares directly with the whole frame.
    // This catches a packet whose two Write calls differ.
    if (stream.Overflowed() || stream.Written() != frameBytes) {
        return refuse("it wrote other bytes than it counted");
    }
    // A frame of 302 bytes (0x012E) starts with 2E 01. For Zero, the two bytes keep the zeros the
    // stream filled in.
    if (length == FrameLength::Written) {
        frame[0] = static_cast<std::uint8_t>(frameBytes & 0xFF);
        frame[1] = static_cast<std::uint8_t>(frameBytes >> 8);
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> EncodePacket(const INetOutPacket& packet, FrameLength length) {
    std::vector<std::uint8_t> frame;
    if (!EncodePacketInto(packet, length, frame)) return std::nullopt;
    return frame;
}

}  // namespace Mitosa::Net
