// Where outgoing packets write their fields, and the contract of an outgoing packet.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace Mitosa::Net {

/// A sink of little-endian fields. An implementation either counts the bytes or stores them; both get exactly the
/// same calls, so a packet is sized and then written with no copy of its body.
class NetOutputStream {
public:
    virtual ~NetOutputStream() = default;

    virtual void WriteC(std::uint8_t value) = 0;
    virtual void WriteD(std::int32_t value) = 0;
    virtual void WriteH(std::int16_t value) = 0;
    virtual void WriteQ(std::int64_t value) = 0;
    /// An i16 count of UTF-8 bytes, then the bytes. Invalid UTF-8 is sent as replacement characters; a text of
    /// more than 32767 bytes refuses the packet.
    virtual void WriteUTF8(std::string_view text) = 0;
    virtual void writeB(std::span<const std::uint8_t> bytes) = 0;
    /// The UTF-8 bytes and a 0 byte. A text that holds a 0 byte refuses the packet, as the server would end it there
    /// and read the rest as the following fields.
    virtual void WriteASCII(std::string_view text) = 0;
    virtual void WriteBool(bool value) = 0;
    virtual void WriteVec2(Vector2 value) = 0;
    /// Red, green and blue; alpha is dropped.
    virtual void WriteColor(Color32 value) = 0;
    virtual void WriteVec3(Vector3 value) = 0;
    virtual void WriteF(float value) = 0;

    /// Marks the packet as one that must not be sent, for a value its fields cannot hold. The first reason stays.
    virtual void Refuse(std::string_view reason) = 0;
};

/// An outgoing packet: writes its module byte, its message byte and its fields. It is written twice per send and
/// must write the same both times.
class INetOutPacket {
public:
    virtual ~INetOutPacket() = default;
    virtual void Write(NetOutputStream& stream) const = 0;
};

}  // namespace Mitosa::Net
