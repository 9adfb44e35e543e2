/*
 * Writes the bodies of the friend and social account requests, after the id bytes that
 * RequestOf::Write puts first. The link request is also built here, by a factory that fills all
 * its fields before anyone else sees the object.
 */
#include "protocol/packets/out/friend_requests.h"

#include <utility>

namespace Mitosa::Net {

void RequestAddFriend::WriteFields(NetOutputStream& stream) const {
    stream.WriteD(_friendId);
    stream.WriteUTF8(_tag);
    stream.WriteBool(_fromChat);
}

void RequestAnswerFriend::WriteFields(NetOutputStream& stream) const {
    stream.WriteD(_requestId);
    // A full i32 although the named answers are just 0 to 2.
    stream.WriteD(_answer);
    stream.WriteD(_requesterId);
}

void RequestEditFriend::WriteFields(NetOutputStream& stream) const {
    stream.WriteD(_friendId);
    stream.WriteUTF8(_tag);
}

void RequestRemoveFriend::WriteFields(NetOutputStream& stream) const {
    stream.WriteD(_friendId);
}

RequestLinkAccount RequestLinkAccount::MakeRequest(SocialTypeEnum socialType, ActionType action, std::string userId,
                                                   std::string accessToken, std::string userFullName) {
    // The default constructor is private; a static member may still call it.
    RequestLinkAccount request;
    request._action = action;
    request._socialType = socialType;
    request._userId = std::move(userId);
    request._accessToken = std::move(accessToken);
    request._userFullName = std::move(userFullName);
    return request;
}

void RequestLinkAccount::WriteFields(NetOutputStream& stream) const {
    // Action first, then account type, the reverse of MakeRequest's parameters: a SWAP starts the
    // body with byte 3.
    stream.WriteC(static_cast<std::uint8_t>(_action));
    stream.WriteC(static_cast<std::uint8_t>(_socialType));
    stream.WriteUTF8(_userId);
    // The token alone goes through WriteASCII; the texts around it use UTF-8.
    stream.WriteASCII(_accessToken);
    stream.WriteUTF8(_userFullName);
}

void RequestUnlinkAccountPacket::WriteFields(NetOutputStream& stream) const {
    stream.WriteC(static_cast<std::uint8_t>(_socialType));
}

}  // namespace Mitosa::Net
