// The cipher of the store's entries: Rijndael with a 32-byte block and a 32-byte key, in CBC mode with PKCS#7
// padding. Stored files fix this choice; the usual 16-byte-block form of the algorithm cannot read them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace Mitosa::Storage {

/// A cipher text that is not a whole number of blocks, or whose padding is wrong.
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One key, expanded once, enciphering and deciphering single 32-byte blocks in place.
class Rijndael256 {
public:
    static constexpr std::size_t kBlockSize = 32;
    static constexpr std::size_t kKeySize = 32;
    using Block = std::array<std::uint8_t, kBlockSize>;
    using Key = std::array<std::uint8_t, kKeySize>;

    explicit Rijndael256(const Key& key);

    void EncryptBlock(std::span<std::uint8_t, kBlockSize> block) const;
    void DecryptBlock(std::span<std::uint8_t, kBlockSize> block) const;

private:
    static constexpr int kRounds = 14;
    static constexpr std::size_t kColumns = kBlockSize / 4;
    std::array<std::uint8_t, kBlockSize*(kRounds + 1)> _roundKeys{};
};

/// CBC over `plain` padded by PKCS#7 to the block: the result is 1 to 32 bytes longer than `plain`.
std::vector<std::uint8_t> EncryptCbc(const Rijndael256::Key& key, const Rijndael256::Block& iv,
                                     std::span<const std::uint8_t> plain);

/// The plain text of a CBC cipher text; throws `CipherError` on a length that is not a whole number of blocks, or
/// none, and on padding that is not sound.
std::vector<std::uint8_t> DecryptCbc(const Rijndael256::Key& key, const Rijndael256::Block& iv,
                                     std::span<const std::uint8_t> cipher);

}  // namespace Mitosa::Storage
