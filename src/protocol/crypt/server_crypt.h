// A rolling-XOR stream cipher for a log-in and a game connection. The game connection sends its frames in the
// clear, and nothing uses this; it is kept to speak to servers that expect it. Encode and decode are not inverses
// of each other under one key: each side of a connection uses one direction.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace Mitosa::Net {

using CryptKey = std::array<std::uint8_t, 8>;

/// Enciphers and deciphers in place, moving its keys after each call. Not shared between threads.
class ServerCrypt {
public:
    virtual ~ServerCrypt() = default;

    /// When set, `Decode` writes each buffer before and after, in hexadecimal.
    std::ostream* RawLogStream = nullptr;

    /// Enciphers `data` from `fromOffset` on. An offset outside the data does nothing.
    virtual void Encode(std::span<std::uint8_t> data, int fromOffset) = 0;
    /// Deciphers the first `length` bytes. A length outside the data does nothing.
    virtual void Decode(std::span<std::uint8_t> data, int length) = 0;

protected:
    static void EncodeWith(CryptKey& sendKey, std::span<std::uint8_t> data, std::size_t fromOffset);
    static void DecodeWith(CryptKey& receiveKey, std::span<std::uint8_t> data, std::size_t length);
    void WriteRawLog(std::string_view prefix, std::span<const std::uint8_t> data) const;
};

/// The log-in connection's cipher. Both keys start as copies of the log-in key, which is configuration.
class LoginCrypt final : public ServerCrypt {
public:
    explicit LoginCrypt(const CryptKey& loginKey) : SendKey(loginKey), ReceiveKey(loginKey) {}

    CryptKey SendKey;
    CryptKey ReceiveKey;

    void Encode(std::span<std::uint8_t> data, int fromOffset) override;
    void Decode(std::span<std::uint8_t> data, int length) override;
};

/// The game connection's cipher: it passes data through untouched until it is given a key.
class GameCrypt final : public ServerCrypt {
public:
    std::optional<CryptKey> SendKey;
    std::optional<CryptKey> ReceiveKey;

    /// Both keys become copies of `key`, and coding begins.
    void SetKey(const CryptKey& key);

    void Encode(std::span<std::uint8_t> data, int fromOffset) override;
    void Decode(std::span<std::uint8_t> data, int length) override;

private:
    bool _doCode = false;
};

}  // namespace Mitosa::Net
