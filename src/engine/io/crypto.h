// The few primitives of the system's cryptography library that the program needs, so that its headers stay here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace Mitosa::Crypto {

/// Fills `bytes` from the cryptographically secure generator. False when it could not (the bytes are then zero).
bool FillSecureRandom(std::span<std::uint8_t> bytes);

/// The password-based key derivation with HMAC-SHA1 of RFC 8018 into `key`. False when the library refused.
bool DerivePbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                          std::span<std::uint8_t> key);

}  // namespace Mitosa::Crypto
