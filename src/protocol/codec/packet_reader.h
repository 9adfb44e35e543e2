// The one reader of received packet bodies. It reads only within the body it was given and throws
// `PacketReadError` for anything it cannot read, which ends the decoding of that body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/base/math.h"

namespace Mitosa::Net {

/// A body that is cut short, or holds a value that cannot be.
class PacketReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads little-endian fields from a borrowed body, from a starting offset, and never past its end. Bytes are
/// copied out, so the body needs no alignment. Nothing read keeps a reference into the body.
class PacketReader {
public:
    explicit PacketReader(std::span<const std::uint8_t> body, std::size_t offset = 0);

    std::size_t Offset() const { return _offset; }
    std::size_t Remaining() const { return _body.size() - _offset; }

    std::uint8_t ReadC();
    std::int16_t ReadH();
    std::int32_t ReadD();
    std::int64_t ReadQ();
    /// Not-a-number and the infinities are logged as errors and read as 0.
    float GetFloat();
    /// True for any byte but 0.
    bool ReadBool();
    /// True only for the byte 1.
    bool ReadFlag();
    /// An i16 count and that many bytes of UTF-8; invalid sequences become replacement characters. A negative
    /// count fails.
    std::string ReadUTF8();
    /// Bytes up to a 0 byte, which must come before the end; bytes above 0x7F read as "?".
    std::string ReadASCII();
    /// Red, green and blue bytes, with alpha 255.
    Color32 ReadColor();
    /// An i16 in steps of 0.02.
    float ReadHFloat();
    Vector2 ReadVec2Half();
    Vector2 ReadVec2();
    Vector3 ReadVec3();
    /// i64 Unix seconds in local time; 0 or less is DateTime::MinValue. A time that no date can hold fails.
    DateTime ReadDateTime();
    /// A copy of the next `count` bytes.
    std::vector<std::uint8_t> ReadB(std::size_t count);

private:
    std::span<const std::uint8_t> Take(std::size_t count);

    std::span<const std::uint8_t> _body;
    std::size_t _offset;
};

}  // namespace Mitosa::Net
