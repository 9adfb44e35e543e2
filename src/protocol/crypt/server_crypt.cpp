/*
 * Encodes and decodes packet bytes in place with an 8-byte key that changes after every call.
 * Sending and receiving hold separate keys, so each direction advances on its own. The calls of
 * one direction must follow the order of its data, once per piece, as a skipped or repeated call
 * changes the key used for all that follows. LoginCrypt codes from the start, while GameCrypt
 * leaves data as it is until SetKey has run.
 */
#include "protocol/crypt/server_crypt.h"

#include <fmt/format.h>

namespace Mitosa::Net {
namespace {

constexpr std::size_t kKeySize = 8;

// An offset equal to the size fits and means an empty range. The sign is tested first, as the cast
// would make a negative offset huge.
bool OffsetFits(std::span<const std::uint8_t> data, int offset) {
    return offset >= 0 && static_cast<std::size_t>(offset) <= data.size();
}

}  // namespace

// Each output byte is the previous output XOR the input XOR a key byte, taken from the key's end
// backwards. With key[7] = 01 and key[6] = 02, inputs 10 20 (hex) become 11 33. `fromOffset` must
// not exceed the size, or the length added to the key step would wrap; the callers check this.
void ServerCrypt::EncodeWith(CryptKey& key, std::span<std::uint8_t> data, std::size_t fromOffset) {
    std::uint8_t chained = 0;
    for (std::size_t i = 0; fromOffset + i < data.size(); ++i) {
        chained = static_cast<std::uint8_t>(chained ^ data[fromOffset + i] ^ key[kKeySize - 1 - i % kKeySize]);
        data[fromOffset + i] = chained;
    }
    // Unsigned, so that the sum wraps as the key step is defined.
    const std::uint32_t step = (std::uint32_t{key[0]} << 24) + (std::uint32_t{key[2]} << 16) +
                               (std::uint32_t{key[1]} << 8) + key[3] +
                               static_cast<std::uint32_t>(data.size() - fromOffset);
    // Only the first four key bytes change. From 01 00 00 00 and 5 coded bytes the step is
    // 0x01000005, and they become 05 00 00 01. Even an empty range changes the key, by swapping
    // key[0] and key[3] when they differ.
    key[0] = static_cast<std::uint8_t>(step);
    key[1] = static_cast<std::uint8_t>(step >> 8);
    key[2] = static_cast<std::uint8_t>(step >> 16);
    key[3] = static_cast<std::uint8_t>(step >> 24);
}

void ServerCrypt::DecodeWith(CryptKey& key, std::span<std::uint8_t> data, std::size_t length) {
    std::uint8_t previous = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // Saved before it is overwritten, because the next byte is combined with the encoded
        // value, not the decoded one. Key bytes are taken from the first forwards here.
        const std::uint8_t input = data[i];
        data[i] = static_cast<std::uint8_t>(previous ^ input ^ key[i % kKeySize]);
        previous = input;
    }
    const std::uint32_t step = (std::uint32_t{key[0]} << 24) + (std::uint32_t{key[1]} << 16) +
                               (std::uint32_t{key[2]} << 8) + key[3] + static_cast<std::uint32_t>(length);
    // The byte order differs from the one in EncodeWith: 01 00 00 00 and 5 bytes again give
    // 0x01000005, but the key becomes 00 00 05 01.
    key[2] = static_cast<std::uint8_t>(step);
    key[1] = static_cast<std::uint8_t>(step >> 8);
    key[0] = static_cast<std::uint8_t>(step >> 16);
    key[3] = static_cast<std::uint8_t>(step >> 24);
}

void ServerCrypt::WriteRawLog(std::string_view prefix, std::span<const std::uint8_t> data) const {
    if (!RawLogStream) return;
    *RawLogStream << fmt::format(" size:{} {}:{:02X}", data.size(), prefix, fmt::join(data, "")) << std::endl;
}

void LoginCrypt::Encode(std::span<std::uint8_t> data, int fromOffset) {
    // Returns without a log line or an error, with both the data and the key unchanged.
    if (!OffsetFits(data, fromOffset)) return;
    EncodeWith(SendKey, data, static_cast<std::size_t>(fromOffset));
}

void LoginCrypt::Decode(std::span<std::uint8_t> data, int length) {
    if (!OffsetFits(data, length)) return;
    // Bytes after `length` are neither decoded nor logged.
    const auto bytes = data.first(static_cast<std::size_t>(length));
    // Logged before decoding, since that overwrites the same bytes.
    WriteRawLog("encoded data", bytes);
    DecodeWith(ReceiveKey, bytes, bytes.size());
    WriteRawLog("decoded data", bytes);
}

// Both directions start from the same key and then drift apart as each codes its own data. Calling
// it again restarts both.
void GameCrypt::SetKey(const CryptKey& key) {
    SendKey = key;
    ReceiveKey = key;
    _doCode = true;
}

void GameCrypt::Encode(std::span<std::uint8_t> data, int fromOffset) {
    if (!_doCode || !SendKey || !OffsetFits(data, fromOffset)) return;
    EncodeWith(*SendKey, data, static_cast<std::size_t>(fromOffset));
}

void GameCrypt::Decode(std::span<std::uint8_t> data, int length) {
    if (!OffsetFits(data, length)) return;
    const auto bytes = data.first(static_cast<std::size_t>(length));
    WriteRawLog("encoded data", bytes);
    // Before the key is set, the bytes are logged once under "encoded data" and left as they came.
    if (!_doCode || !ReceiveKey) return;
    DecodeWith(*ReceiveKey, bytes, bytes.size());
    WriteRawLog("decoded data", bytes);
}

}  // namespace Mitosa::Net
