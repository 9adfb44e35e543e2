// The two passes of sending: one counts the bytes of a packet, the other stores them behind room for the length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/codec/net_output_stream.h"

namespace Mitosa::Net {

/// The longest text a utf8 field can count.
inline constexpr std::size_t kMaxTextBytes = 32767;

/// Counts what is written and stores nothing.
class PacketSizeCalculator final : public NetOutputStream {
public:
    /// 64 bits, so that no packet can wrap it.
    std::int64_t PacketSize = 0;
    /// Why the packet must not be sent; empty when it may.
    std::string Refusal;

    void WriteC(std::uint8_t value) override;
    void WriteD(std::int32_t value) override;
    void WriteH(std::int16_t value) override;
    void WriteQ(std::int64_t value) override;
    void WriteUTF8(std::string_view text) override;
    void writeB(std::span<const std::uint8_t> bytes) override;
    void WriteASCII(std::string_view text) override;
    void WriteBool(bool value) override;
    void WriteVec2(Vector2 value) override;
    void WriteColor(Color32 value) override;
    void WriteVec3(Vector3 value) override;
    void WriteF(float value) override;
    void Refuse(std::string_view reason) override;
};

/// Stores a body of the size counted before into a zero-filled array of that size plus two bytes in front for the
/// frame length. A write beyond the size stores nothing and sets `Overflowed`.
class ByteArrayOutputStream final : public NetOutputStream {
public:
    /// Writes into `into`, which keeps its capacity, so a buffer kept between packets is reused.
    ByteArrayOutputStream(std::vector<std::uint8_t>& into, std::size_t size);

    bool Overflowed() const { return _overflowed; }
    std::size_t Written() const { return _offset; }
    std::vector<std::uint8_t>& GetData() { return _data; }

    void WriteC(std::uint8_t value) override;
    void WriteD(std::int32_t value) override;
    void WriteH(std::int16_t value) override;
    void WriteQ(std::int64_t value) override;
    void WriteUTF8(std::string_view text) override;
    void writeB(std::span<const std::uint8_t> bytes) override;
    void WriteASCII(std::string_view text) override;
    void WriteBool(bool value) override;
    void WriteVec2(Vector2 value) override;
    void WriteColor(Color32 value) override;
    void WriteVec3(Vector3 value) override;
    void WriteF(float value) override;
    void Refuse(std::string_view reason) override;

private:
    template <class Int>
    void WriteLittleEndian(Int value);
    void Store(std::span<const std::uint8_t> bytes);

    std::vector<std::uint8_t>& _data;
    std::size_t _offset = 2;
    bool _overflowed = false;
};

}  // namespace Mitosa::Net
