/*
 * Writes the log-in body and the complete ping. The log-in gets its id bytes from RequestOf, while
 * the ping derives straight from INetOutPacket and has to write its own.
 */
#include "protocol/packets/out/login_requests.h"

#include <utility>

namespace Mitosa::Net {

// The initializers follow the members, which stand in wire order; the parameters do not, so match
// them by name.
RequestAuthLogin::RequestAuthLogin(std::int32_t protocol, std::int32_t buildNumber, std::string accountId,
                                   std::int32_t randomInt, std::int32_t roomId, RoomType roomType, std::int32_t referer)
    : _randomInt(randomInt),
      _protocol(protocol),
      _accountId(std::move(accountId)),
      _roomId(roomId),
      _roomType(roomType),
      _buildNumber(buildNumber),
      _referer(referer) {}

void RequestAuthLogin::WriteFields(NetOutputStream& stream) const {
    stream.WriteD(_randomInt);
    stream.WriteD(_protocol);
    stream.WriteASCII(_accountId);
    stream.WriteD(_roomId);
    stream.WriteD(static_cast<std::int32_t>(_roomType));
    stream.WriteD(_buildNumber);
    stream.WriteD(_referer);
}

void OutPing::Write(NetOutputStream& stream) const {
    stream.WriteC(kModule);
    stream.WriteH(kMessage);
}

}  // namespace Mitosa::Net
