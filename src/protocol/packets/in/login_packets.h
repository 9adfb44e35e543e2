// Incoming packets of the log-in.
#pragma once

#include <cstdint>

#include "protocol/codec/packet.h"

namespace Mitosa::Net {

/// The server's greeting, answered with the log-in request.
class KeyPacket final : public PacketOf<0x00, 0x00> {
public:
    /// Sent back in the log-in request.
    std::int32_t randomInt = 0;

    void ReadImpl(PacketReader& reader) override;
};

/// The answer to the log-in request.
class ResponseAuthLoginPacket final : public PacketOf<0x00, 0x02> {
public:
    static constexpr std::int32_t RESULT_OK = 0;
    /// The client's protocol is too old.
    static constexpr std::int32_t RESULT_WRONG_VERSION = 1;
    static constexpr std::int32_t RESULT_UNKNOWN_ERROR = 2;

    std::int32_t Result = 0;
    /// The player's id for this connection.
    std::int32_t PlayerId = 0;

    void ReadImpl(PacketReader& reader) override;
};

}  // namespace Mitosa::Net
