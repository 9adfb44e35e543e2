/*
 * Reads typed fields from a packet body, one after another. Every read reaches the bytes through
 * Take, which checks the bounds and moves the offset, so fields must be read in the order they
 * were sent. A body that is too short or holds an impossible length or time throws, while bad
 * floats and bad text are replaced and reading goes on.
 */
#include "protocol/codec/packet_reader.h"

#include <fmt/format.h>
#include <utf8.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/base/log.h"
#include "engine/base/time_span.h"

namespace Mitosa::Net {
namespace {

// Units of the i16 per 1.0: a raw 125 reads as 2.5, and the range is -655.36 to 655.34.
constexpr float kHalfFloatStep = 50.0f;
/// 1970-01-01 in ticks from the start of year 1.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

template <class Int>
Int FromLittleEndian(std::span<const std::uint8_t> bytes) {
    // Gathers in 64 unsigned bits, so no shift meets a sign; the final cast restores it. Bytes FE
    // FF as an i16 give 0xFFFE, which is -2. The span must hold at least sizeof(Int) bytes.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(Int); ++i) value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return static_cast<Int>(value);
}

}  // namespace

// An offset equal to the size is accepted and leaves nothing to read. From here on the offset
// never exceeds the size, so Remaining() cannot wrap.
PacketReader::PacketReader(std::span<const std::uint8_t> body, std::size_t offset) : _body(body), _offset(offset) {
    if (offset > body.size()) throw PacketReadError("Packet body is shorter than its id");
}

std::span<const std::uint8_t> PacketReader::Take(std::size_t count) {
    // Compares with what remains rather than adding to the offset, so a huge count cannot overflow
    // the test. On a throw the offset stays where it was.
    if (count > Remaining()) {
        throw PacketReadError(fmt::format("Packet read of {} bytes at offset {} passes the end of the body ({} bytes)",
                                          count, _offset, _body.size()));
    }
    const std::span<const std::uint8_t> bytes = _body.subspan(_offset, count);
    _offset += count;
    return bytes;
}

std::uint8_t PacketReader::ReadC() {
    return Take(1)[0];
}
std::int16_t PacketReader::ReadH() {
    return FromLittleEndian<std::int16_t>(Take(2));
}
std::int32_t PacketReader::ReadD() {
    return FromLittleEndian<std::int32_t>(Take(4));
}
std::int64_t PacketReader::ReadQ() {
    return FromLittleEndian<std::int64_t>(Take(8));
}

float PacketReader::GetFloat() {
    // The four bytes are consumed even when the value is then replaced by 0, so the next field
    // still starts at the right place.
    const float value = std::bit_cast<float>(FromLittleEndian<std::uint32_t>(Take(4)));
    if (std::isnan(value)) {
        Log::Error("Packet GetFloat is NaN");
        return 0.0f;
    }
    if (std::isinf(value)) {
        Log::Error("Packet GetFloat is Infinity");
        return 0.0f;
    }
    return value;
}

bool PacketReader::ReadBool() {
    return ReadC() != 0;
}
// Differs from ReadBool for bytes above 1: a 2 is true there and false here.
bool PacketReader::ReadFlag() {
    return ReadC() == 1;
}

std::string PacketReader::ReadUTF8() {
    const std::int16_t count = ReadH();
    // Must come before the cast below, which would turn -1 into an enormous unsigned count.
    if (count < 0) throw PacketReadError(fmt::format("Packet text has a negative length {}", count));
    const std::span<const std::uint8_t> bytes = Take(static_cast<std::size_t>(count));
    std::string text(bytes.begin(), bytes.end());
    if (utf8::is_valid(text.begin(), text.end())) return text;
    std::string valid;
    // The result can be longer than the count sent, as one bad byte becomes the three bytes of
    // U+FFFD.
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(valid));
    return valid;
}

std::string PacketReader::ReadASCII() {
    const std::span<const std::uint8_t> rest = _body.subspan(_offset);
    const auto* end =
        rest.empty() ? nullptr : static_cast<const std::uint8_t*>(std::memchr(rest.data(), 0, rest.size()));
    if (end == nullptr) throw PacketReadError("Packet ASCII text has no terminating zero before the end of the body");
    // The extra 1 consumes the terminator, which is then left out of the text: for "AB" and a 0
    // byte, three bytes are taken and two kept. So the span is never empty and size() - 1 cannot
    // wrap.
    const std::span<const std::uint8_t> bytes = Take(static_cast<std::size_t>(end - rest.data()) + 1);
    std::string text;
    text.reserve(bytes.size() - 1);
    for (const std::uint8_t byte : bytes.first(bytes.size() - 1))
        text.push_back(byte > 0x7F ? '?' : static_cast<char>(byte));
    return text;
}

Color32 PacketReader::ReadColor() {
    const std::span<const std::uint8_t> bytes = Take(3);
    return {bytes[0], bytes[1], bytes[2], 255};
}

float PacketReader::ReadHFloat() {
    return static_cast<float>(ReadH()) / kHalfFloatStep;
}

Vector2 PacketReader::ReadVec2Half() {
    const float x = ReadHFloat();
    return {x, ReadHFloat()};
}

Vector2 PacketReader::ReadVec2() {
    const float x = GetFloat();
    return {x, GetFloat()};
}

Vector3 PacketReader::ReadVec3() {
    const float x = GetFloat();
    const float y = GetFloat();
    return {x, y, GetFloat()};
}

DateTime PacketReader::ReadDateTime() {
    const std::int64_t seconds = ReadQ();
    if (seconds <= 0) return DateTime::MinValue;
    constexpr std::int64_t kMaxSeconds = (DateTime::kMaxTicks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
    // Checked before the multiplication, so the tick count below can neither overflow nor pass the
    // last date.
    if (seconds > kMaxSeconds) throw PacketReadError(fmt::format("Packet time {} is past the last date", seconds));
    try {
        return DateTime::FromTicks(kUnixEpochTicks + seconds * TimeSpan::kTicksPerSecond, DateTimeKind::Utc)
            .ToLocalTime();
    } catch (const std::out_of_range&) {
        // Turns a date that leaves the range, as a shift to local time can cause near its end,
        // into the error type this reader promises.
        throw PacketReadError(fmt::format("Packet time {} has no local date", seconds));
    }
}

std::vector<std::uint8_t> PacketReader::ReadB(std::size_t count) {
    // Take checks the count before the vector is made, so an oversized count fails without
    // allocating.
    const std::span<const std::uint8_t> bytes = Take(count);
    return {bytes.begin(), bytes.end()};
}

}  // namespace Mitosa::Net
