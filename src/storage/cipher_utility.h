// How an entry's bytes are enciphered: salt, initialisation vector and cipher text, with the key derived from a pass
// phrase and the salt. Stored files fix every number here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "storage/rijndael256.h"

namespace Mitosa::Storage {

/// Enciphers and deciphers whole entries. Failures throw `CipherError`; the store's `Try…` operations catch them.
class CipherUtility {
public:
    static constexpr std::size_t kSaltSize = 32;
    static constexpr std::size_t kHeaderSize = kSaltSize + Rijndael256::kBlockSize;

    /// Salt ‖ initialisation vector ‖ cipher text, with a new salt and vector from the secure generator.
    static std::vector<std::uint8_t> EncryptByteArray(std::span<const std::uint8_t> data, std::string_view passPhrase,
                                                      int derivationIterations);
    /// The same with a given salt and vector, which known answers need.
    static std::vector<std::uint8_t> EncryptByteArray(std::span<const std::uint8_t> data, std::string_view passPhrase,
                                                      int derivationIterations,
                                                      std::span<const std::uint8_t, kSaltSize> salt,
                                                      const Rijndael256::Block& iv);

    /// The plain text. Throws on data shorter than the header, a cipher text that is not a whole number of blocks,
    /// and padding that does not hold, which is what a wrong pass phrase gives nearly always.
    static std::vector<std::uint8_t> DecryptByteArray(std::span<const std::uint8_t> cipherData,
                                                      std::string_view passPhrase, int derivationIterations);

    static Rijndael256::Key DeriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt,
                                      int derivationIterations);

    static std::array<std::uint8_t, 32> Generate256BitsOfRandomEntropy();
};

}  // namespace Mitosa::Storage
