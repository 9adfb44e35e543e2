/*
 * Packs an entry as salt, vector and cipher text, and unpacks the same layout. The key is derived
 * on each call from the pass phrase and the entry's own salt, which is why the salt travels in the
 * clear at the front. The pass phrase and the iteration count are not stored, so reading needs the
 * same two values that writing used.
 */
#include "storage/cipher_utility.h"

#include <algorithm>

#include "engine/io/crypto.h"

namespace Mitosa::Storage {

std::vector<std::uint8_t> CipherUtility::EncryptByteArray(std::span<const std::uint8_t> data,
                                                          std::string_view passPhrase, int derivationIterations) {
    // Salt and vector are separate draws. The generator returns 32 bytes, so the second line
    // compiles only while the cipher's block is 32 bytes too.
    const std::array<std::uint8_t, kSaltSize> salt = Generate256BitsOfRandomEntropy();
    const std::array<std::uint8_t, Rijndael256::kBlockSize> iv = Generate256BitsOfRandomEntropy();
    return EncryptByteArray(data, passPhrase, derivationIterations, salt, iv);
}

std::vector<std::uint8_t> CipherUtility::EncryptByteArray(std::span<const std::uint8_t> data,
                                                          std::string_view passPhrase, int derivationIterations,
                                                          std::span<const std::uint8_t, kSaltSize> salt,
                                                          const Rijndael256::Block& iv) {
    const std::vector<std::uint8_t> cipherText =
        EncryptCbc(DeriveKey(passPhrase, salt, derivationIterations), iv, data);
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + cipherText.size());
    // The order is what `DecryptByteArray` counts on: salt in bytes 0 to 31, vector in 32 to 63,
    // cipher text from 64.
    out.insert(out.end(), salt.begin(), salt.end());
    out.insert(out.end(), iv.begin(), iv.end());
    out.insert(out.end(), cipherText.begin(), cipherText.end());
    return out;
}

std::vector<std::uint8_t> CipherUtility::DecryptByteArray(std::span<const std::uint8_t> cipherData,
                                                          std::string_view passPhrase, int derivationIterations) {
    // Has to come first: the copy and the span cuts below do not check their bounds. Exactly 64
    // bytes pass and leave an empty cipher text for `DecryptCbc` to judge.
    if (cipherData.size() < kHeaderSize) throw CipherError("The data is shorter than its salt and vector");
    Rijndael256::Block iv;
    std::copy_n(cipherData.begin() + kSaltSize, iv.size(), iv.begin());
    return DecryptCbc(DeriveKey(passPhrase, cipherData.first(kSaltSize), derivationIterations), iv,
                      cipherData.subspan(kHeaderSize));
}

Rijndael256::Key CipherUtility::DeriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt,
                                          int derivationIterations) {
    Rijndael256::Key key;
    // `key` starts uninitialised and is filled by this call, so a failure must throw before the
    // key can be used.
    if (!Crypto::DerivePbkdf2HmacSha1(passPhrase, salt, derivationIterations, key)) {
        throw CipherError("The key could not be derived");
    }
    return key;
}

std::array<std::uint8_t, 32> CipherUtility::Generate256BitsOfRandomEntropy() {
    std::array<std::uint8_t, 32> bytes;
    // Zero bytes would repeat the salt and vector of every entry: refuse to encipher rather than weaken it.
    if (!Crypto::FillSecureRandom(bytes)) throw CipherError("The secure random generator failed");
    return bytes;
}

}  // namespace Mitosa::Storage
