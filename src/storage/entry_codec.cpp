/*
 * Chains a JSON document through BSON and the cipher to an entry's bytes, and back in the reverse
 * order. Both directions use the same iteration count, without which the derived keys would
 * differ. Exceptions from the cipher stop here: callers get none, and the log names the record and
 * the error.
 */
#include "storage/entry_codec.h"

#include "engine/base/log.h"
#include "storage/cipher_utility.h"

namespace Mitosa::Storage {
namespace {

constexpr std::size_t kShortestData = 2;

}  // namespace

std::optional<std::vector<std::uint8_t>> TrySerializeAndEncrypt(const Json& document, std::string_view passPhrase,
                                                                std::string_view typeName) {
    BsonResult serialized = WriteBson(document);
    // Checked before enciphering, so the bytes of a failed serialisation never become an entry.
    if (!serialized) {
        Log::Error("Unable to serialize value. {}\nException message: {}", typeName, serialized.Error);
        return std::nullopt;
    }
    try {
        return CipherUtility::EncryptByteArray(serialized.Bytes, passPhrase, kDerivationIterations);
    } catch (const std::exception& error) {
        Log::Error("Unable to encrypt value. {}\nException message: {}", typeName, error.what());
        return std::nullopt;
    }
}

std::optional<Json> TryDecryptAndDeserialize(std::span<const std::uint8_t> encrypted, std::string_view passPhrase,
                                             std::string_view typeName) {
    // Refused without a log line. Data of 2 to 63 bytes goes on, and the cipher's header check
    // then refuses it with one.
    if (encrypted.size() < kShortestData) return std::nullopt;
    std::vector<std::uint8_t> plain;
    try {
        plain = CipherUtility::DecryptByteArray(encrypted, passPhrase, kDerivationIterations);
    } catch (const std::exception& error) {
        Log::Error("Unable to decrypt storage {}. \nException message: {}", typeName, error.what());
        return std::nullopt;
    }
    if (plain.size() < kShortestData) return std::nullopt;
    // A wrong pass phrase can pass the padding check by chance; reading the BSON is the next test
    // such bytes meet.
    JsonResult read = ReadBson(plain);
    if (!read) {
        Log::Error("Unable to deserialize storage {}. \nException message: {}", typeName, read.Error);
        return std::nullopt;
    }
    // The move is needed: a member of a local is not moved by itself on return, so the whole
    // document would be copied.
    return std::move(read.Value);
}

}  // namespace Mitosa::Storage
