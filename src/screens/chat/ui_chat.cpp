/*
 * Runs the chat screen. OnModelSet makes the lasting subscriptions, and OnAfterActivate makes
 * those of one opening together with its socket. The selected cluster drives the room to join;
 * lines added to the socket's collection become rows through AddMessage. Clicking a row copies its
 * line into SelectedMessage, on which the popup buttons then act. Friend and clan requests
 * arriving over the socket become a data object with a callback, which carries the player's answer
 * back to the chat and the game server.
 */
#include "screens/chat/ui_chat.h"

#include <algorithm>
#include <set>

#include "binding/widgets/widget_lookup.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/base/text.h"
#include "foundation/rx/timers.h"
#include "foundation/util/color_utils.h"
#include "model/app/app_access.h"
#include "model/config/game_config.h"
#include "model/skins/player_name_utils.h"
#include "model/states.h"
#include "net/manager/network_manager_api.h"
#include "protocol/packets/out/clan_requests.h"
#include "protocol/packets/out/friend_requests.h"
#include "screens/friends/ui_friend_receive.h"
#include "storage/settings_storage.h"
#include "ui/localization/time_strings.h"

namespace Mitosa::UI {
namespace {

constexpr Vector2 kChatCameraOffset{0.18f, 0.0f};

// Without a registered network manager the packet is dropped silently.
void SendGamePacket(const Net::INetOutPacket& packet) {
    if (auto* network = Services::Find<Net::INetworkManager>()) network->SendPacket(packet);
}

/// `now` less the age, the age held to what a date can go back.
DateTime WrittenAt(const DateTime& now, std::int32_t secondsAgo) {
    const std::int64_t seconds = std::max<std::int64_t>(secondsAgo, 0);
    // The age is already 64 bits wide here, so the multiplication does not overflow as it could in
    // 32 bits. The cap makes tick 0 the oldest possible date.
    const std::int64_t ticks = std::min(seconds * TimeSpan::kTicksPerSecond, now.Ticks());
    return now.AddTicks(-ticks);
}

std::int32_t SecondsBetween(const DateTime& from, const DateTime& to) {
    // Whole seconds, rounded down: 1.9 s gives 1. If the clock was set back the difference is
    // negative and becomes 0, and the upper cap keeps the cast in range.
    const std::int64_t seconds = std::max<std::int64_t>((to - from).Ticks() / TimeSpan::kTicksPerSecond, 0);
    return static_cast<std::int32_t>(std::min<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void UIChatController::OnModelSet() {
    // Filled only when empty, so a handler put in beforehand stays.
    if (!OpenRequestPopup) {
        OpenRequestPopup = [this](Model::FriendReceiveData data) {
            if (auto* popup = _uiManager->GetController<UIFriendReceiveController>()) {
                popup->TryOpen(std::move(data));
            } else {
                // The data is moved only in the other branch, so its callback is still intact
                // here.
                data.Callback(Model::FriendReceiveResultEnum::Busy);
            }
        };
    }
    Model->Close
        .Subscribe([this] {
            // With the popup up, the first press only hides it; the next one leaves the screen.
            if (Model->PopupVisible.Value()) {
                HidePopup();
            } else {
                _states->Back(Core::StateSwitchFlagsEnum::None);
            }
        })
        .AddTo(Disposables);
    Model->CancelReplyTo.Subscribe([this] { CancelReply(); }).AddTo(Disposables);
    _serverList->ServerList
        .Subscribe([this](const std::shared_ptr<const Net::ServerListConfig>& list) {
            Model->ChatAvailable.SetValue(list != nullptr && list->Chat.has_value());
        })
        .AddTo(Disposables);
    _config = &Model::GameConfigSingleton::Instance();
    // The rows are reached through the list, so that nothing holds a row but the list.
    Model->Messages.OnClick = [this](MessageData& row) { MessageClick(row); };
    Model->Clusters.OnClick = [this](ChatClusterData& tab) { SelectCluster(tab.Cluster); };
    // Marks the tabs that exist when the selection changes. Tabs built later set their own mark in
    // BuildTabs.
    _selectedCluster
        .Subscribe([this](Net::ClusterEnum selected) {
            for (const auto& element : Model->Clusters.Elements()) {
                auto& tab = static_cast<ChatClusterData&>(*element);
                tab.IsSelected.SetValue(tab.Cluster == selected);
            }
        })
        .AddTo(Disposables);
}

void UIChatController::OnAfterActivate() {
    // Undone in OnAfterDeactivate, which sets the offset back to zero.
    _camera->ScreenSpaceOffset = kChatCameraOffset;
    Model->PopupReply.Subscribe([this] { Reply(); }).AddTo(DeactivateDisposables);
    Model->PopupReport.Subscribe([this] { Report(); }).AddTo(DeactivateDisposables);
    Model->PopupInviteToClan.Subscribe([this] { InviteToClan(); }).AddTo(DeactivateDisposables);
    Model->PopupAddFriend.Subscribe([this] { AddFriend(); }).AddTo(DeactivateDisposables);
    Model->PopupModerate.Subscribe([this] { Moderate(); }).AddTo(DeactivateDisposables);
    // A second press before the timer fires replaces the pending send, so the line goes out once.
    Model->SendMessage.Subscribe([this] { _sendLater.Set(Rx::Timer(0.0).Subscribe([this](std::int64_t) { Send(); })); })
        .AddTo(DeactivateDisposables);
    Rx::Interval(kAgeRefreshSeconds, false)
        .Subscribe([this](std::int64_t) { RefreshAges(); })
        .AddTo(DeactivateDisposables);
    // The slots stay usable for the next opening: closing only empties them.
    DeactivateDisposables.Add(MakeDisposable([this] {
        _popupCloseTimer.Set({});
        _sendLater.Set({});
    }));

    // This shared pointer keeps the list, and the chat block inside it, alive for the rest of the
    // method even if the model receives a new list.
    const std::shared_ptr<const Net::ServerListConfig> list = _serverList->ServerList.Value();
    // Without a chat block there is nothing to connect to: the screen says that the chat is unavailable.
    if (!list || !list->Chat) return;
    // Made before any handler is attached, and the first join comes last in this method, so no
    // connection event or line of that room can arrive unheard.
    _socket = std::make_unique<UIChatSocket>(*list->Chat, Connections);
    UIChatSocket& socket = *_socket;
    DeactivateDisposables.Add(MakeDisposable([this] { _socket.reset(); }));
    socket.OnDisconnected
        .Subscribe([this] {
            Model->Messages.Clear();
            Model->ConnectionState.SetValue(static_cast<int>(ConnectionStateEnum::NotConnected));
        })
        .AddTo(DeactivateDisposables);
    socket.OnConnected
        .Subscribe([this] { Model->ConnectionState.SetValue(static_cast<int>(ConnectionStateEnum::Connected)); })
        .AddTo(DeactivateDisposables);
    socket.OnFriendRequest.Subscribe([this](const FriendRequestIn& request) { OnFriendRequest(request); })
        .AddTo(DeactivateDisposables);
    socket.OnClanRequest.Subscribe([this](const ClanInviteIn& invite) { OnClanRequest(invite); })
        .AddTo(DeactivateDisposables);
    socket.OnPermissions.Subscribe([this](const PermissionsChangedIn& frame) { OnPermissions(frame); })
        .AddTo(DeactivateDisposables);
    // Tabs stay in the model between openings; building them again would double them.
    if (Model->Clusters.Count() == 0) BuildTabs(*list->Chat);
    // The rows mirror the socket's collection: a reset there empties them, and each added line
    // appends one.
    socket.Messages.ObserveReset()
        .Subscribe([this](Rx::Unit) { Model->Messages.Clear(); })
        .AddTo(DeactivateDisposables);
    socket.Messages.ObserveAdd()
        .Subscribe([this](const Rx::CollectionAddEvent<ChatMessageIn>& added) { AddMessage(added.Value); })
        .AddTo(DeactivateDisposables);
    // Subscribing delivers the current cluster at once, which makes the first join of the opening;
    // later tab choices come through the same handler. It has to stay after the socket's other
    // subscriptions.
    _selectedCluster
        .Subscribe([this](Net::ClusterEnum cluster) {
            if (!_socket) return;
            Model->ConnectionState.SetValue(static_cast<int>(ConnectionStateEnum::Connecting));
            _socket->JoinRoom(cluster);
        })
        .AddTo(DeactivateDisposables);
}

void UIChatController::OnAfterDeactivate() {
    _camera->ScreenSpaceOffset = Vector2(0.0f, 0.0f);
    // A draft does not survive closing: the next opening starts with an empty field and no reply.
    Model->MessageInputField.SetValue(std::string());
    HidePopup();
    CancelReply();
    // Its handlers go with the opening's subscriptions, right after this hook.
    if (_socket) _socket->Dispose();
    // Closing gives no disconnect report, so the rows and the connection state are reset here
    // directly instead of by the OnDisconnected handler.
    Model->Messages.Clear();
    Model->ConnectionState.SetValue(static_cast<int>(ConnectionStateEnum::NotConnected));
}

void UIChatController::BuildTabs(const Net::ChatConfig& config) {
    // Ascending, once each; a room that names no cluster could not be joined and gets no tab.
    std::set<Net::ClusterEnum> rooms;
    // Rooms listed as Eu, None, Eu give a single Eu tab.
    for (const Net::ClusterEnum room : config.Rooms()) {
        if (room != Net::ClusterEnum::None) rooms.insert(room);
    }
    for (const Net::ClusterEnum room : rooms) {
        const std::shared_ptr<ChatClusterData> tab = Model->Clusters.Add();
        tab->Cluster = room;
        tab->Icon.SetValue(Core::Bindings::Components::FindSprite(_config->Flags.GetFlagWithBorder(room)));
        // The selection handler from OnModelSet ran before this tab existed, so the tab takes its
        // mark here.
        tab->IsSelected.SetValue(room == _selectedCluster.Value());
    }
}

void UIChatController::SelectCluster(Net::ClusterEnum cluster) {
    // None is refused, so the selection always names a room that can be joined. Setting the
    // property moves the tab mark and, while the chat is open, joins the room.
    if (cluster == Net::ClusterEnum::None) return;
    _selectedCluster.SetValue(cluster);
}

void UIChatController::AddMessage(const ChatMessageIn& message) {
    const std::shared_ptr<MessageData> row = std::make_shared<MessageData>();
    row->Source = message;
    // The relative age becomes a fixed moment from which RefreshAges can count again. A line
    // received with secondsAgo 90 shows 90 seconds now and 95 after five more.
    row->TimeStamp = WrittenAt(DateTime::Now(), message.secondsAgo);
    row->IsSystem.SetValue(message.IsSystem());
    row->IsMe.SetValue(message.userId == _account->PlayerId.Value());
    row->Level.SetValue(message.level);
    row->LevelColor.SetValue(Tools::ColorUtils::GetPlayerLevelColor(message.level));
    row->NickName.SetValue(
        Model::PlayerNameUtils::GetChatName(message.clanTag, Model::PlayerNameUtils::GetMitosaName(message.name)));
    row->Message.SetValue(message.message);
    // A negative age shows as 0, matching the floor in WrittenAt.
    row->Time.SetValue(TimeUtils::ConvertSecondsToString(std::max(message.secondsAgo, 0)));
    // Added last, so the list receives a row that is already filled.
    Model->Messages.Add(row);
}

void UIChatController::RefreshAges() {
    // One reading of the clock serves all rows, so their ages stay consistent with each other.
    const DateTime now = DateTime::Now();
    for (const auto& element : Model->Messages.Elements()) {
        auto& row = static_cast<MessageData&>(*element);
        row.Time.SetValue(TimeUtils::ConvertSecondsToString(SecondsBetween(row.TimeStamp, now)));
    }
}

std::string UIChatController::NickName() const {
    const Storage::SettingsStorage* settings = Model::AppAccess::Prefs();
    // Without settings the name is empty, and frames are still sent with it.
    return settings ? settings->NickName.Value() : std::string();
}

void UIChatController::Send() {
    const std::string text(Trim(Model->MessageInputField.Value().value_or(std::string())));
    // The length counts UTF-16 units after trimming: "a" with spaces around it counts 1 and is not
    // sent, while one emoji stored as a surrogate pair counts 2 and is. The reply prefix is not
    // counted, so it cannot lift a short text over the limit.
    if (Utf16Length(text) >= kMinMessageLength && _socket) {
        // Replying to Anna with "hello" sends "Anna, hello".
        const std::string line =
            Model->IsReplyToVisible.Value() ? Model->ReplyToText.Value().value_or(std::string()) + ", " + text : text;
        _socket->SendChatMessage(ChatMessageOut(NickName(), line));
    }
    // Must follow the building of the line, because it empties ReplyToText. The field is cleared
    // as well even when nothing was sent, so a text that is too short is lost.
    CancelReply();
    Model->MessageInputField.SetValue(std::string());
    Model->DeselectInputField.Invoke();
}

void UIChatController::MessageClick(const MessageData& row) {
    const ChatMessageIn& message = row.Source;
    // A click on a system line or on the player's own closes a popup left open for another line.
    if (message.IsSystem() || message.userId == _account->PlayerId.Value()) {
        HidePopup();
        return;
    }
    Model->SelectedMessage = message;
    // Every click on another player's line restarts the five seconds: clicks at 0 s and 3 s close
    // the popup at 8 s, because the first timer is cancelled.
    _popupCloseTimer.Set(Rx::Timer(kPopupSeconds).Subscribe([this](std::int64_t) { HidePopup(); }));
    Model->PopupVisible.SetValue(true);
    Model->PopupNickName.SetValue(message.name);
    // An invitation is offered only when the clan model allows this player to invite and the
    // author has no clan, which clanId 0 stands for.
    Model->PopupInviteToClanActive.SetValue(_clan->CanInvite(_room->PlayerId.Value()) && message.clanId == 0);
    Model->PopupAddFriendActive.SetValue(!_friends->IsFriend(message.userId) &&
                                         message.userId != _account->PlayerId.Value());
}

// SelectedMessage is kept, so button handlers can hide the popup first and still read the line. A
// timer still pending then only hides what is already hidden.
void UIChatController::HidePopup() {
    Model->PopupVisible.SetValue(false);
}

void UIChatController::CancelReply() {
    Model->IsReplyToVisible.SetValue(false);
    Model->ReplyToText.SetValue(std::string());
}

// Handlers that check this hide the popup before acting, so a second press finds it hidden and
// does nothing.
bool UIChatController::PopupActionable() const {
    return Model->SelectedMessage.has_value() && Model->PopupVisible.Value();
}

void UIChatController::Reply() {
    if (!PopupActionable()) return;
    HidePopup();
    // The name as received, without clan tag or markup; Send puts it in front of the text.
    Model->ReplyToText.SetValue(Model->SelectedMessage->name);
    Model->IsReplyToVisible.SetValue(true);
    Model->SelectInputField.Invoke();
}

void UIChatController::Report() {
    if (!PopupActionable()) return;
    HidePopup();
    if (_socket) _socket->Report(*Model->SelectedMessage);
}

void UIChatController::InviteToClan() {
    if (!PopupActionable()) return;
    HidePopup();
    const ChatMessageIn message = *Model->SelectedMessage;
    // With a socket the invitation goes through the chat, otherwise straight to the game server;
    // never both.
    if (_socket) {
        _socket->InviteToClan(message);
    } else {
        SendGamePacket(Net::RequestClanInvite(message.userId));
    }
}

void UIChatController::AddFriend() {
    if (!PopupActionable()) return;
    HidePopup();
    const ChatMessageIn message = *Model->SelectedMessage;
    // Checked again at the press, since the friend list may have changed after the popup opened.
    if (_friends->IsFriend(message.userId) || message.userId == _account->PlayerId.Value()) return;
    // The context carries the request to the confirmation state, so its data and callback are set
    // before that state is asked for.
    _friendSend->Data = Model::FriendSendData{
        .UserId = message.userId, .Name = message.name, .Level = message.level, .ClanTag = message.clanTag};
    _friendSend->Callback = [this](Model::FriendSendResponseData answer) {
        // A result of 0 sends nothing.
        if (answer.Result == 0) return;
        // The chat may have closed while the popup was up: the game server hears of it anyway.
        if (_socket) {
            _socket->AddFriend(answer.UserId, answer.Tag);
        } else {
            SendGamePacket(Net::RequestAddFriend(answer.UserId, answer.Tag, true));
        }
    };
    _states->Set<App::FriendSendConfirmationState>(Core::StateSwitchFlagsEnum::Additive);
}

void UIChatController::Moderate() {
    if (!Model->SelectedMessage) return;
    const ChatMessageIn message = *Model->SelectedMessage;
    HidePopup();
    // The ban callbacks capture the id by value, so choosing another line later does not redirect
    // them. They look at the socket only when called: once the chat has closed, a ban or warning
    // is dropped, with no packet to the game server in its place.
    const std::int64_t messageId = message.id;
    _moderation->Data = Model::ChatModerationData{
        .Permissions = _permissions,
        .PlayerName = message.name,
        .BanChat =
            [this, messageId](bool warn, std::int32_t seconds) {
                if (_socket) _socket->SendBanChat(messageId, warn, seconds);
            },
        .BanNick =
            [this, messageId](std::int32_t seconds) {
                if (_socket) _socket->SendBanNick(messageId, seconds);
            },
    };
    _states->Set<App::ChatModerationState>(Core::StateSwitchFlagsEnum::Additive);
}

void UIChatController::OnPermissions(const PermissionsChangedIn& frame) {
    _permissions = frame.permissions;
    // A numeric comparison, not a test of a single bit: 3 hides the button, 4 and everything above
    // it shows it.
    Model->PopupModerateActive.SetValue(static_cast<std::int32_t>(frame.permissions) >= kModerationBits);
}

void UIChatController::OnFriendRequest(const FriendRequestIn& request) {
    // Copied out because the callback may run long after the request reference has ended.
    const std::int32_t requester = request.userId;
    Model::FriendReceiveData data{
        .Type = Model::RequestTypeEnum::Friend,
        .Name = request.name,
        .Level = request.level,
        .ClanTag = request.clanTag,
        .Callback =
            [this, requester](Model::FriendReceiveResultEnum answer) {
                using Net::RequestAnswerFriend;
                const bool accepted = answer == Model::FriendReceiveResultEnum::Accept;
                // Busy is not told to the chat, whose frame knows only yes or no; the game server
                // still hears it through the code below.
                if (answer != Model::FriendReceiveResultEnum::Busy && _socket) {
                    _socket->SendFriendAnswer(FriendAnswerOut(requester, NickName(), accepted));
                }
                // Accept and Decline have their own codes, and any other result counts as Busy.
                const std::int32_t code = accepted ? RequestAnswerFriend::Accepted
                                          : answer == Model::FriendReceiveResultEnum::Decline
                                              ? RequestAnswerFriend::Declined
                                              : RequestAnswerFriend::Busy;
                SendGamePacket(RequestAnswerFriend(-1, code, requester));
            },
    };
    if (OpenRequestPopup) {
        OpenRequestPopup(std::move(data));
    } else {
        // With no handler set, the request is answered at once instead of being left open.
        data.Callback(Model::FriendReceiveResultEnum::Busy);
    }
}

void UIChatController::OnClanRequest(const ClanInviteIn& invite) {
    // A player who already has a clan gives no answer at all, neither to the chat nor to the game
    // server.
    if (_clan->HasClan().Value()) return;
    const std::int32_t clanId = invite.clanId;
    Model::FriendReceiveData data{
        .Type = Model::RequestTypeEnum::Clan,
        .Name = invite.name,
        .Level = invite.level,
        .ClanTag = invite.clanTag,
        .Callback =
            [this, clanId](Model::FriendReceiveResultEnum answer) {
                // Unlike friend requests, there is no separate Busy here: declining and being busy
                // both go out as false, to the chat if it is still open and to the game server
                // either way.
                const bool accepted = answer == Model::FriendReceiveResultEnum::Accept;
                if (_socket) _socket->SendClanAnswer(ClanInviteAnswerOut(clanId, NickName(), accepted));
                SendGamePacket(Net::RequestClanInviteAnswer(clanId, accepted));
            },
    };
    if (OpenRequestPopup) {
        OpenRequestPopup(std::move(data));
    } else {
        // Busy reaches the callback above as a refusal, so the inviting clan still gets its
        // answer.
        data.Callback(Model::FriendReceiveResultEnum::Busy);
    }
}

}  // namespace Mitosa::UI
