/*
 * Implements the counting and the storing pass of sending a packet. For each field the width added
 * by the calculator must equal the bytes stored by the stream, or the encoder rejects the packet;
 * change both together. Texts go through the same repair and limits in both. Stored fields all end
 * in Store, which holds the bounds check and the overflow flag.
 */
#include "protocol/codec/packet_streams.h"

#include <fmt/format.h>
#include <utf8.h>

#include <bit>
#include <cstring>
#include <iterator>

namespace Mitosa::Net {
namespace {

constexpr std::size_t kFrameLengthBytes = 2;

/// Both passes send a text through here, so they agree on its bytes.
std::string_view ValidUtf8(std::string_view text, std::string& storage) {
    // The view returned points into either the caller's text or `storage`, so `storage` must
    // outlive it. It must also arrive empty, since the repaired text is appended.
    if (utf8::is_valid(text.begin(), text.end())) return text;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(storage));
    return storage;
}

bool HoldsZero(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

void PacketSizeCalculator::WriteC(std::uint8_t) {
    PacketSize += 1;
}
void PacketSizeCalculator::WriteD(std::int32_t) {
    PacketSize += 4;
}
void PacketSizeCalculator::WriteH(std::int16_t) {
    PacketSize += 2;
}
void PacketSizeCalculator::WriteQ(std::int64_t) {
    PacketSize += 8;
}

void PacketSizeCalculator::WriteUTF8(std::string_view text) {
    std::string storage;
    const std::string_view valid = ValidUtf8(text, storage);
    // Measured after the repair, which can lengthen a text: 11000 bytes of 0xFF become 33000 and
    // are refused.
    if (valid.size() > kMaxTextBytes) {
        Refuse(fmt::format("a text of {} bytes is longer than {}", valid.size(), kMaxTextBytes));
    }
    // Counting goes on after a refusal; the encoder looks at Refusal before it uses the size.
    PacketSize += 2 + static_cast<std::int64_t>(valid.size());
}

void PacketSizeCalculator::writeB(std::span<const std::uint8_t> bytes) {
    PacketSize += static_cast<std::int64_t>(bytes.size());
}

void PacketSizeCalculator::WriteASCII(std::string_view text) {
    std::string storage;
    const std::string_view valid = ValidUtf8(text, storage);
    if (HoldsZero(valid)) Refuse("a zero-terminated text holds a zero byte");
    // The 1 is for the terminating zero.
    PacketSize += static_cast<std::int64_t>(valid.size()) + 1;
}

void PacketSizeCalculator::WriteBool(bool) {
    PacketSize += 1;
}
void PacketSizeCalculator::WriteVec2(Vector2) {
    // Two floats of four bytes, as the storing pass writes x and y.
    PacketSize += 8;
}
void PacketSizeCalculator::WriteColor(Color32) {
    PacketSize += 3;
}
void PacketSizeCalculator::WriteVec3(Vector3) {
    PacketSize += 12;
}
void PacketSizeCalculator::WriteF(float) {
    PacketSize += 4;
}

void PacketSizeCalculator::Refuse(std::string_view reason) {
    // Later reasons are dropped, so the log names the first field that failed.
    if (Refusal.empty()) Refusal = reason;
}

ByteArrayOutputStream::ByteArrayOutputStream(std::vector<std::uint8_t>& into, std::size_t size) : _data(into) {
    // assign() overwrites whatever an earlier packet left in the buffer, so the length bytes start
    // as zeros. A body of 10 bytes gets an array of 12, with the body from index 2.
    _data.assign(size + kFrameLengthBytes, 0);
}

void ByteArrayOutputStream::Store(std::span<const std::uint8_t> bytes) {
    // The offset never passes the array's size, so the subtraction cannot wrap. The flag is
    // sticky: after one write that does not fit, a later smaller one is dropped too, instead of
    // landing in the wrong place.
    if (_overflowed || bytes.size() > _data.size() - _offset) {
        _overflowed = true;
        return;
    }
    // An empty span may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(_data.data() + _offset, bytes.data(), bytes.size());
    _offset += bytes.size();
}

template <class Int>
void ByteArrayOutputStream::WriteLittleEndian(Int value) {
    std::uint8_t bytes[sizeof(Int)];
    // Works on the unsigned bits, lowest byte first: -2 as an i16 is 0xFFFE and is stored as FE
    // FF.
    const auto bits = static_cast<std::make_unsigned_t<Int>>(value);
    for (std::size_t i = 0; i < sizeof(Int); ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    Store(bytes);
}

void ByteArrayOutputStream::WriteC(std::uint8_t value) {
    WriteLittleEndian(value);
}
void ByteArrayOutputStream::WriteD(std::int32_t value) {
    WriteLittleEndian(value);
}
void ByteArrayOutputStream::WriteH(std::int16_t value) {
    WriteLittleEndian(value);
}
void ByteArrayOutputStream::WriteQ(std::int64_t value) {
    WriteLittleEndian(value);
}

void ByteArrayOutputStream::WriteUTF8(std::string_view text) {
    std::string storage;
    const std::string_view valid = ValidUtf8(text, storage);
    if (valid.size() > kMaxTextBytes) {
        // Tested before the cast to i16, where a longer size would not fit. Neither count nor text
        // is stored, and the flag makes the encoder discard the frame.
        _overflowed = true;
        return;
    }
    WriteH(static_cast<std::int16_t>(valid.size()));
    Store(AsBytes(valid));
}

void ByteArrayOutputStream::writeB(std::span<const std::uint8_t> bytes) {
    Store(bytes);
}

void ByteArrayOutputStream::WriteASCII(std::string_view text) {
    std::string storage;
    const std::string_view valid = ValidUtf8(text, storage);
    if (HoldsZero(valid)) {
        _overflowed = true;
        return;
    }
    Store(AsBytes(valid));
    // Stored separately because the view need not be followed by a zero byte.
    constexpr std::uint8_t kTerminator[] = {0};
    Store(kTerminator);
}

void ByteArrayOutputStream::WriteBool(bool value) {
    WriteC(value ? 1 : 0);
}

void ByteArrayOutputStream::WriteVec2(Vector2 value) {
    WriteF(value.x);
    WriteF(value.y);
}

void ByteArrayOutputStream::WriteColor(Color32 value) {
    WriteC(value.R);
    WriteC(value.G);
    WriteC(value.B);
}

void ByteArrayOutputStream::WriteVec3(Vector3 value) {
    WriteF(value.x);
    WriteF(value.y);
    WriteF(value.z);
}

void ByteArrayOutputStream::WriteF(float value) {
    // Sends the float's exact bit pattern, with no check for NaN or infinity.
    WriteLittleEndian(std::bit_cast<std::uint32_t>(value));
}

void ByteArrayOutputStream::Refuse(std::string_view) {
    // The reason is not kept in this pass; the encoder sees only the flag. A reason given in the
    // counting pass has already stopped the packet before this one.
    _overflowed = true;
}

}  // namespace Mitosa::Net
