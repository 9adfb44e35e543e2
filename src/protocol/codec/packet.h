// The base of every packet that the game server sends.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/codec/packet_id.h"
#include "protocol/codec/packet_reader.h"

namespace Mitosa::Net {

/// A decoded incoming packet: plain fields, filled once by `ReadImpl` on the receiving thread and then handed to
/// the main thread. It never holds the bytes it was read from.
class Packet {
public:
    virtual ~Packet() = default;

    /// The kind's id, as `PacketIdOf` gives it.
    virtual std::int16_t Id() const = 0;
    /// " Type " and the full class name.
    virtual std::string ToString() const;
    /// Reads the payload that follows the id bytes; throws PacketReadError for a body it cannot read.
    virtual void ReadImpl(PacketReader& reader);
    /// Empties what `ReadImpl` filled and keeps the room it took, so that the next packet of the kind can be read
    /// into this one; false for a kind that is made afresh each time. The kinds that come many times a second
    /// are kept, so that a steady stream of them allocates nothing.
    virtual bool Clear() { return false; }

    /// The length of the frame the packet came in: the whole frame on a stream, the message on the browser
    /// transport.
    int Size = 0;
};

/// Gives a kind its id as a constant, `T::kId`, which the table of handlers is keyed by.
template <std::uint8_t Module, std::uint8_t Message>
class PacketOf : public Packet {
public:
    static constexpr std::int16_t kId = PacketIdOf(Module, Message);
    std::int16_t Id() const final { return kId; }
};

}  // namespace Mitosa::Net
