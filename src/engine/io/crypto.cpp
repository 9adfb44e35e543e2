/*
 * Wraps OpenSSL's random generator and PBKDF2 behind spans and a plain bool result. Both functions
 * check sizes before calling the library, because it takes lengths as `int`.
 */
#include "engine/io/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <limits>

namespace Mitosa::Crypto {
namespace {

constexpr auto kIntMax = static_cast<std::size_t>(std::numeric_limits<int>::max());

}  // namespace

bool FillSecureRandom(std::span<std::uint8_t> bytes) {
    // The size test comes first, so the cast never sees a length that would wrap to a negative or
    // shorter one.
    if (bytes.size() > kIntMax || RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
        return false;
    }
    return true;
}

bool DerivePbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                          std::span<std::uint8_t> key) {
    // An iteration count below 1 is refused here, and `key` is then left as it was.
    if (iterations < 1 || password.size() > kIntMax || salt.size() > kIntMax || key.size() > kIntMax) return false;
    return PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(),
                                  static_cast<int>(salt.size()), iterations, static_cast<int>(key.size()),
                                  key.data()) == 1;
}

}  // namespace Mitosa::Crypto
