/*
 * Writes the bodies of the clan requests. RequestOf::Write has already put the two id bytes on the
 * stream when these run, so the order of the calls here is the rest of the wire layout.
 */
#include "protocol/packets/out/clan_requests.h"

namespace Mitosa::Net {

void RequestClanInfoPacket::WriteFields(NetOutputStream& stream) const {
    stream.WriteD(_clanId);
}

void RequestRemoveClanMember::WriteFields(NetOutputStream& stream) const {
    stream.WriteD(_playerId);
}

void RequestCreateClan::WriteFields(NetOutputStream& stream) const {
    stream.WriteUTF8(_name);
    stream.WriteUTF8(_tag);
    stream.WriteUTF8(_desc);
}

void RequestClanInvite::WriteFields(NetOutputStream& stream) const {
    stream.WriteD(_userId);
}

void RequestClanInviteAnswer::WriteFields(NetOutputStream& stream) const {
    stream.WriteD(_clanId);
    stream.WriteBool(_answer);
}

void RequestEditClan::WriteFields(NetOutputStream& stream) const {
    stream.WriteC(_field);
    stream.WriteUTF8(_newDesc);
}

// The clan id goes out before the type, the reverse of the constructor's parameters.
void RequestClanRatingsPacket::WriteFields(NetOutputStream& stream) const {
    stream.WriteD(_myClanId);
    stream.WriteC(static_cast<std::uint8_t>(_type));
}

}  // namespace Mitosa::Net
