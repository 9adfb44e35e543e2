// Outgoing packets of the log-in and the ping.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/ids/room_type.h"
#include "protocol/packets/out/request_of.h"

namespace Mitosa::Net {

/// The log-in, sent once per connection in answer to the greeting. The account id is the player's credential:
/// nothing logs it.
class RequestAuthLogin final : public RequestOf<0x00, 0x01> {
public:
    /// `roomId` -1 lets the server choose a room of `roomType`. The order is not the order on the wire.
    RequestAuthLogin(std::int32_t protocol, std::int32_t buildNumber, std::string accountId, std::int32_t randomInt,
                     std::int32_t roomId, RoomType roomType, std::int32_t referer);

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::int32_t _randomInt;
    std::int32_t _protocol;
    std::string _accountId;
    std::int32_t _roomId;
    RoomType _roomType;
    std::int32_t _buildNumber;
    std::int32_t _referer;
};

/// The ping. Its body is 01 70 00: module 1 and then the i16 0x0070, not a message byte.
class OutPing final : public INetOutPacket {
public:
    static constexpr std::uint8_t kModule = 0x01;
    static constexpr std::int16_t kMessage = 0x0070;

    void Write(NetOutputStream& stream) const override;
};

}  // namespace Mitosa::Net
