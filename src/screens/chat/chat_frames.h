// The frames of the chat service: one JSON object per text message, its kind in "action". What arrives is read
// field by field and refused whole when a field has the wrong type or does not fit its number; a missing field
// keeps its default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/json.h"
#include "model/popups/social_popups.h"

namespace Mitosa::UI {

/// A line of the chat. A local line made from a text alone is a system line.
struct ChatMessageIn {
    static constexpr std::string_view ACTION = "message";
    static constexpr std::int32_t kSystemUserId = -1;

    std::int64_t id = 0;
    std::int32_t userId = 0;
    std::int32_t level = 0;
    std::string name;
    std::string message;
    std::int32_t secondsAgo = 0;
    std::int32_t clanId = 0;
    std::string clanTag;

    ChatMessageIn() = default;
    explicit ChatMessageIn(std::string text);

    bool IsSystem() const { return userId == kSystemUserId; }
    bool IsUserMessage() const { return !IsSystem(); }
};

struct FriendRequestIn {
    static constexpr std::string_view ACTION = "friendRequest";

    std::int32_t userId = 0;
    std::int32_t level = 0;
    std::string name;
    std::int32_t clanId = 0;
    std::string clanTag;
};

struct ClanInviteIn {
    static constexpr std::string_view ACTION = "requestClanInvite";

    std::int32_t userId = 0;
    std::int32_t clanId = 0;
    std::string clanTag;
    std::int32_t level = 0;
    std::string name;
};

struct PermissionsChangedIn {
    static constexpr std::string_view ACTION = "permissions";

    Model::PermissionsEnum permissions = Model::PermissionsEnum::Read;
};

/// Readers of the frames that arrive; none when a field does not fit.
namespace ChatFrames {

std::optional<ChatMessageIn> ReadMessage(const Json& frame);
std::optional<FriendRequestIn> ReadFriendRequest(const Json& frame);
std::optional<ClanInviteIn> ReadClanInvite(const Json& frame);
std::optional<PermissionsChangedIn> ReadPermissions(const Json& frame);

}  // namespace ChatFrames

/// The frames the client sends, each a JSON object with "action" first and then its fields in order.
struct JoinRoom {
    /// The account credential: this frame is never logged.
    std::string deviceId;
    std::string room;

    JoinRoom(std::string room, std::string deviceId) : deviceId(std::move(deviceId)), room(std::move(room)) {}
    Json ToJson() const;
};

struct ChatMessageOut {
    std::string message;
    std::string name;

    ChatMessageOut(std::string nick, std::string message) : message(std::move(message)), name(std::move(nick)) {}
    Json ToJson() const;
};

struct FriendRequestOut {
    static constexpr std::string_view ACTION = "requestFriend";

    std::int32_t targetId;
    std::string name;

    FriendRequestOut(std::int32_t id, std::string myName) : targetId(id), name(std::move(myName)) {}
    Json ToJson() const;
};

struct FriendAnswerOut {
    std::int32_t requesterId;
    std::string name;
    bool answer;

    FriendAnswerOut(std::int32_t id, std::string myName, bool accepted)
        : requesterId(id), name(std::move(myName)), answer(accepted) {}
    Json ToJson() const;
};

struct ClanInviteOut {
    std::int32_t targetId;
    std::string name;

    ClanInviteOut(std::int32_t id, std::string myName) : targetId(id), name(std::move(myName)) {}
    Json ToJson() const;
};

/// `requesterId` names the inviting clan.
struct ClanInviteAnswerOut {
    std::int32_t requesterId;
    bool answer;
    std::string name;

    ClanInviteAnswerOut(std::int32_t targetId, std::string myName, bool accepted)
        : requesterId(targetId), answer(accepted), name(std::move(myName)) {}
    Json ToJson() const;
};

struct ChatReportOut {
    std::int32_t userId;
    std::string nick;
    std::string message;

    ChatReportOut(std::int32_t id, std::string nick, std::string message)
        : userId(id), nick(std::move(nick)), message(std::move(message)) {}
    Json ToJson() const;
};

struct BanUserOut {
    std::int64_t messageId;
    /// A warning only, with `seconds` 0.
    bool warn;
    std::int32_t seconds;

    BanUserOut(std::int64_t messageId, bool warn, std::int32_t seconds)
        : messageId(messageId), warn(warn), seconds(seconds) {}
    Json ToJson() const;
};

struct BanNickOut {
    std::int64_t messageId;
    std::int32_t seconds;

    BanNickOut(std::int64_t messageId, std::int32_t seconds) : messageId(messageId), seconds(seconds) {}
    Json ToJson() const;
};

}  // namespace Mitosa::UI
