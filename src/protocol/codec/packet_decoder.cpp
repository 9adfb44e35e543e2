/*
 * Takes the kind from the first two bytes of a frame body, picks a packet object for it and lets
 * that object read the rest. Each failure is logged here and ends as a null result, so a caller
 * has no read error to catch.
 */
#include "protocol/codec/packet_decoder.h"

#include <fmt/format.h>

#include "engine/base/log.h"

namespace Mitosa::Net {
namespace {

constexpr std::size_t kIdBytes = 2;

// The unsigned cast keeps ids of 0x8000 and above from printing as negatives: bytes 01 FF give
// "FF01", not "-FF".
std::string HexId(std::int16_t id) {
    return fmt::format("{:X}", static_cast<std::uint16_t>(id));
}

}  // namespace

std::unique_ptr<Packet> DecodePacket(std::span<const std::uint8_t> body, int frameSize) {
    return DecodePacket(body, frameSize, nullptr);
}

std::unique_ptr<Packet> DecodePacket(std::span<const std::uint8_t> body, int frameSize, std::unique_ptr<Packet> spare) {
    if (body.size() < kIdBytes) {
        Log::Warning("Packet frame of {} bytes has no packet id", body.size());
        return nullptr;
    }
    const auto id = PacketIdOf(body[0], body[1]);
    // A spare is matched by id alone and is not emptied here, so the caller must have cleared it.
    std::unique_ptr<Packet> packet = spare && spare->Id() == id ? std::move(spare) : PacketsID::Create(id);
    if (!packet) {
        Log::Warning("Unknown packet {}", HexId(id));
        return nullptr;
    }
    packet->Size = frameSize;
    try {
        PacketReader reader(body, kIdBytes);
        packet->ReadImpl(reader);
    } catch (const std::exception& error) {
        Log::Error("Error {} while reading packet {}", error.what(), HexId(id));
        Log::Exception();
        // The half-filled packet is destroyed here, a reused spare included.
        return nullptr;
    }
    return packet;
}

}  // namespace Mitosa::Net
