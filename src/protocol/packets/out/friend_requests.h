// Outgoing packets of friends and linked social accounts.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/enum.h"
#include "protocol/ids/social_type.h"
#include "protocol/packets/out/request_of.h"

namespace Mitosa::Net {

// Id bytes 04 01, then the friend's id, the tag and the chat flag in the order of the members.
class RequestAddFriend final : public RequestOf<0x04, 0x01> {
public:
    RequestAddFriend(std::int32_t friendId, std::string tag, bool fromChat)
        : _friendId(friendId), _tag(std::move(tag)), _fromChat(fromChat) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::int32_t _friendId;
    std::string _tag;
    bool _fromChat;
};

/// Answers a request of the game server (`requesterId` -1) or one made in the chat (`requestId` -1).
class RequestAnswerFriend final : public RequestOf<0x04, 0x03> {
public:
    // The three answers are i32 because WriteFields sends them at that width. The constructor
    // takes a plain number and does not check that it is one of them.
    static constexpr std::int32_t Accepted = 0;
    static constexpr std::int32_t Declined = 1;
    static constexpr std::int32_t Busy = 2;

    // Accepting request 17 of the game server is (17, Accepted, -1) and writes 17, 0, -1. For a
    // request made in the chat the -1 moves to the first place and the requester's id stands last.
    RequestAnswerFriend(std::int32_t requestId, std::int32_t answer, std::int32_t requesterId)
        : _requestId(requestId), _answer(answer), _requesterId(requesterId) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::int32_t _requestId;
    std::int32_t _answer;
    std::int32_t _requesterId;
};

// Has the body of RequestAddFriend without the chat flag; the message byte 05 tells the two apart.
class RequestEditFriend final : public RequestOf<0x04, 0x05> {
public:
    RequestEditFriend(std::int32_t friendId, std::string tag) : _friendId(friendId), _tag(std::move(tag)) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::int32_t _friendId;
    std::string _tag;
};

class RequestRemoveFriend final : public RequestOf<0x04, 0x06> {
public:
    explicit RequestRemoveFriend(std::int32_t friendId) : _friendId(friendId) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::int32_t _friendId;
};

// Has no fields, so the two id bytes 04 07 are the whole packet.
class RequestFriendList final : public RequestOf<0x04, 0x07> {};

/// Links a social account: first a dry run, then the action chosen. The access token is a credential: nothing
/// logs it.
class RequestLinkAccount final : public RequestOf<0x04, 0x08> {
public:
    // The numbers are sent as they stand, in one byte, so giving an enumerator another value
    // changes what the packet says.
    enum class ActionType : std::uint8_t { DRY_RUN = 0, ACCEPT_LOCAL = 1, ACCEPT_REMOTE = 2, SWAP = 3, ADD = 4 };
    REFLECT_NESTED_ENUM(ActionType, DRY_RUN, ACCEPT_LOCAL, ACCEPT_REMOTE, SWAP, ADD)

    static RequestLinkAccount MakeRequest(SocialTypeEnum socialType, ActionType action, std::string userId,
                                          std::string accessToken, std::string userFullName);

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    // Private, so code outside the class has to go through MakeRequest and cannot send a
    // half-filled request.
    RequestLinkAccount() = default;

    // These two defaults last only inside MakeRequest, which overwrites both before it returns the
    // object.
    ActionType _action = ActionType::DRY_RUN;
    SocialTypeEnum _socialType = SocialTypeEnum::NONE;
    std::string _userId;
    std::string _accessToken;
    std::string _userFullName;
};

/// 04 09 outgoing; the same bytes incoming are the link-account answer.
class RequestUnlinkAccountPacket final : public RequestOf<0x04, 0x09> {
public:
    // The account type is all this request carries: neither a user id nor a token is needed to
    // build it.
    explicit RequestUnlinkAccountPacket(SocialTypeEnum socialType) : _socialType(socialType) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    SocialTypeEnum _socialType;
};

}  // namespace Mitosa::Net
