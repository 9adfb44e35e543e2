// The requests and answers of the popups about other players: adding a friend, answering a friend or clan
// request, moderating the chat and merging accounts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/gamestate/base_game_state.h"
#include "engine/base/enum.h"

namespace Mitosa::Model {

/// The add-friend popup.
struct FriendSendData {
    std::int32_t UserId = 0;
    std::string Name;
    std::int32_t Level = 0;
    std::string ClanTag;
};

struct FriendSendResponseData {
    std::int32_t UserId = 0;
    std::int32_t Result = 0;
    std::string Tag;
};

struct FriendSendContext final : Core::IContext {
    FriendSendData Data;
    /// Called on confirm, then cleared.
    std::function<void(FriendSendResponseData)> Callback;
};

/// The friend or clan request dialog.
enum class RequestTypeEnum : std::int32_t { Friend = 0, Clan = 1 };
REFLECT_ENUM(RequestTypeEnum, Friend, Clan)
enum class FriendReceiveResultEnum : std::int32_t { Accept = 0, Decline = 1, Busy = 2 };
REFLECT_ENUM(FriendReceiveResultEnum, Accept, Decline, Busy)

struct FriendReceiveData {
    RequestTypeEnum Type = RequestTypeEnum::Friend;
    std::string Name;
    std::int32_t Level = 0;
    std::string ClanTag;
    /// Called once: with the answer, or with Busy when the dialog is already showing another request.
    std::function<void(FriendReceiveResultEnum)> Callback;
};

/// What the player may do in the chat, as flags.
enum class PermissionsEnum : std::int32_t {
    Read = 0,
    VisibleNickname = 1,
    Send = 2,
    WarnBanChat = 4,
    BanChat = 8,
    BanNickname = 16,
};
REFLECT_ENUM(PermissionsEnum, Read, VisibleNickname, Send, WarnBanChat, BanChat, BanNickname)

struct ChatModerationData {
    PermissionsEnum Permissions = PermissionsEnum::Read;
    std::string PlayerName;
    /// A warning (true, with 0 seconds), or a ban of the chat for that many seconds (false).
    std::function<void(bool, std::int32_t)> BanChat;
    std::function<void(std::int32_t)> BanNick;
};

struct ChatModerationContext final : Core::IContext {
    ChatModerationData Data;
};

/// The account-merge popup.
enum class MergeConfirmationResultEnum : std::int32_t { Cancel = 0, AcceptLocal = 1, AcceptRemote = 2 };
REFLECT_ENUM(MergeConfirmationResultEnum, Cancel, AcceptLocal, AcceptRemote)

struct MergeAccountRequest {
    std::string Title;
    std::string Message;
    std::string AcceptLocalText;
    std::string AcceptRemoteText;
    bool AcceptLocalEnabled = true;
    bool AcceptRemoteEnabled = true;
};

struct MergeAccountContext final : Core::IContext {
    MergeAccountRequest Request;
    std::function<void(MergeConfirmationResultEnum)> Callback;
};

}  // namespace Mitosa::Model

template <>
inline constexpr bool Mitosa::kIsFlags<Mitosa::Model::PermissionsEnum> = true;
