/*
 * Keeps at most one live chat connection and turns its text frames into list entries and events.
 * Each connection gets its own number, which its handlers carry; a handler whose number differs
 * from _socketId does nothing, and 0 means that no connection is current. JoinRoom detaches the
 * old connection, creates the next and opens it, and OnSocketOpened then sends the join frame.
 * Connections that are let go pass through Retire, which destroys them later. Friend and clan
 * requests go to the game server as packets as well as to the chat.
 */
#include "screens/chat/ui_chat_socket.h"

#include "engine/base/frame_scheduler.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "model/app/app_access.h"
#include "net/manager/network_manager_api.h"
#include "protocol/packets/out/clan_requests.h"
#include "protocol/packets/out/friend_requests.h"
#include "storage/settings_storage.h"

namespace Mitosa::UI {
namespace {

constexpr std::string_view kInvitationSent = "Invitation for clan membership is sent";

class WebSocketChatConnection final : public IChatConnection {
public:
    WebSocketChatConnection(const std::string& url, WebSocketHandlers handlers)
        : _client(url, WebSocketOptions{}, std::move(handlers)) {}

    void Open() override { _client.Open(); }
    bool SendText(std::string message) override { return _client.SendText(std::move(message)); }
    void Close() override { _client.Close(); }
    bool IsOpen() const override { return _client.IsOpen(); }

private:
    WebSocketClient _client;
};

void SendGamePacket(const Net::INetOutPacket& packet) {
    // With no network manager registered the packet is dropped silently.
    if (auto* network = Services::Find<Net::INetworkManager>()) network->SendPacket(packet);
}

}  // namespace

ChatConnectionFactory WebSocketChatConnections() {
    return [](const std::string& url, WebSocketHandlers handlers) -> std::unique_ptr<IChatConnection> {
        return std::make_unique<WebSocketChatConnection>(url, std::move(handlers));
    };
}

UIChatSocket::UIChatSocket(Net::ChatConfig config, ChatConnectionFactory connections)
    : _config(std::move(config)),
      _connections(std::move(connections)),
      _retired(std::make_shared<std::vector<std::unique_ptr<IChatConnection>>>()) {}

UIChatSocket::~UIChatSocket() {
    Dispose();
}

void UIChatSocket::JoinRoom(Net::ClusterEnum room) {
    if (_disposed) return;
    // Detaching comes before the clearing, so the old connection is no longer current when the
    // list's observers react.
    DetachCurrentSocket();
    Messages.Clear();
    _selectedRoom = room;
    _connectionEventSent = false;
    // Returning here leaves no socket and an id of 0, and OnDisconnected is not raised.
    if (room == Net::ClusterEnum::None || !_config.Uri || !_connections) {
        Log::Warning("UIChatSocket: no room or no address to join");
        return;
    }
    // Incremented before use, so the first connection is 1 and 0 stays free to mean none.
    const std::uint64_t id = ++_nextSocketId;
    _socketId = id;
    _socket =
        _connections(*_config.Uri, WebSocketHandlers{
                                       .Opened = [this, id] { OnSocketOpened(id); },
                                       .Binary = {},
                                       .Text = [this, id](std::string_view text) { OnMessageReceived(id, text); },
                                       .Error = [this, id](std::string_view) { OnSocketLost(id); },
                                       .Closed = [this, id](std::uint16_t, std::string_view) { OnSocketLost(id); },
                                   });
    // Opening is a separate step after _socket is stored, because OnSocketOpened gives up when
    // _socket is still null.
    if (_socket) _socket->Open();
}

void UIChatSocket::DetachCurrentSocket() {
    // Reset before Close, so a report raised while closing would already count as foreign.
    _socketId = 0;
    if (!_socket) return;
    // An opening connection goes too: left alone, it would still join with the credential once it opens.
    _socket->Close();
    Retire(std::move(_socket));
}

void UIChatSocket::Retire(std::unique_ptr<IChatConnection> connection) {
    if (!connection) return;
    _retired->push_back(std::move(connection));
    // More than one entry means that an earlier call has already posted the clearing. Two
    // connections retired in one frame give sizes 1 and 2: the first posts, the second is freed
    // along with it.
    if (_retired->size() > 1) return;
    // The weak pointer lets the task outlive this object; the list then goes with its owner and
    // the task does nothing.
    FrameScheduler::Current().Post([retired = std::weak_ptr(_retired)] {
        if (const auto list = retired.lock()) list->clear();
    });
}

void UIChatSocket::OnSocketOpened(std::uint64_t connection) {
    if (connection != _socketId || !_socket) return;
    const Storage::SettingsStorage* prefs = Model::AppAccess::Prefs();
    // Without settings the join frame is still sent, with an empty credential.
    const std::string credential = prefs ? prefs->GetAuthCredentials() : std::string();
    // Sent straight, never through anything that logs.
    _socket->SendText(
        DumpJson(UI::JoinRoom(Net::ClusterEnumExtensions::ToLegacyString(_selectedRoom), credential).ToJson()));
}

void UIChatSocket::OnMessageReceived(std::uint64_t connection, std::string_view text) {
    if (connection != _socketId) return;
    if (!_connectionEventSent) {
        // Set before raising, so a frame handled during the event cannot raise it again.
        _connectionEventSent = true;
        OnConnected.Raise();
        // A listener may have joined another room or disconnected, and this frame would then
        // belong to a connection that is no longer current.
        if (connection != _socketId) return;
    }
    const JsonResult parsed = ParseJson(text);
    if (!parsed) {
        Log::Warning("UIChatSocket: dropped a frame that is not JSON: {}", parsed.Error);
        return;
    }
    const Json& frame = parsed.Value;
    // A frame that is not an object, such as [1], and an action that is not a string, such as 5,
    // both yield an empty kind instead of a failing read.
    const auto action = frame.is_object() ? frame.find("action") : frame.end();
    const std::string kind = action != frame.end() && action->is_string() ? action->get<std::string>() : "";
    bool read = true;
    if (kind == ChatMessageIn::ACTION) {
        if (auto message = ChatFrames::ReadMessage(frame)) {
            Messages.Add(std::move(*message));
        } else {
            read = false;
        }
    } else if (kind == FriendRequestIn::ACTION) {
        if (const auto request = ChatFrames::ReadFriendRequest(frame)) {
            OnFriendRequest.Raise(*request);
        } else {
            read = false;
        }
    } else if (kind == ClanInviteIn::ACTION) {
        if (const auto invite = ChatFrames::ReadClanInvite(frame)) {
            OnClanRequest.Raise(*invite);
        } else {
            read = false;
        }
    } else if (kind == PermissionsChangedIn::ACTION) {
        if (const auto permissions = ChatFrames::ReadPermissions(frame)) {
            OnPermissions.Raise(*permissions);
        } else {
            read = false;
        }
    } else {
        Log::Info("Received unknown: {}", text);
        return;
    }
    if (!read) Log::Warning("UIChatSocket: dropped a \"{}\" frame with a field that does not fit", kind);
}

void UIChatSocket::OnSocketLost(std::uint64_t connection) {
    // A replaced connection is silenced when it is let go; this keeps a stray report out of the current room.
    if (connection != _socketId) return;
    // Cleared before anything else, so an error followed by a close on the same connection is
    // reported only once.
    _socketId = 0;
    Retire(std::move(_socket));
    Messages.Clear();
    // Raised last, when the state is already clean, so a listener may call JoinRoom directly from
    // here.
    OnDisconnected.Raise();
}

bool UIChatSocket::IsOpen() const {
    return _socket && _socket->IsOpen();
}

void UIChatSocket::Send(const Json& frame) {
    if (IsOpen()) _socket->SendText(DumpJson(frame));
}

std::string UIChatSocket::NickName() {
    const Storage::SettingsStorage* prefs = Model::AppAccess::Prefs();
    return prefs ? prefs->NickName.Value() : std::string();
}

void UIChatSocket::SendChatMessage(const ChatMessageOut& frame) {
    Send(frame.ToJson());
}

void UIChatSocket::SendFriendAnswer(const FriendAnswerOut& frame) {
    Send(frame.ToJson());
}

void UIChatSocket::SendClanAnswer(const ClanInviteAnswerOut& frame) {
    Send(frame.ToJson());
}

void UIChatSocket::AddFriend(std::int32_t userId, const std::string& tag) {
    SendGamePacket(Net::RequestAddFriend(userId, tag, true));
    Send(FriendRequestOut(userId, NickName()).ToJson());
}

void UIChatSocket::InviteToClan(const ChatMessageIn& message) {
    // Copied before the Add below, since the message may be an element of Messages itself and
    // growing the list could move it.
    const std::int32_t target = message.userId;
    // The list has been disposed once _disposed is set, so the local line is skipped, while the
    // packet still goes out.
    if (!_disposed) Messages.Add(ChatMessageIn(std::string(kInvitationSent)));
    SendGamePacket(Net::RequestClanInvite(target));
    Send(ClanInviteOut(target, NickName()).ToJson());
}

void UIChatSocket::Report(const ChatMessageIn& message) {
    Send(ChatReportOut(message.userId, message.name, message.message).ToJson());
}

void UIChatSocket::SendBanChat(std::int64_t messageId, bool warn, std::int32_t seconds) {
    Send(BanUserOut(messageId, warn, seconds).ToJson());
}

void UIChatSocket::SendBanNick(std::int64_t messageId, std::int32_t seconds) {
    Send(BanNickOut(messageId, seconds).ToJson());
}

void UIChatSocket::Disconnect() {
    if (_disposed) return;
    DetachCurrentSocket();
    Messages.Clear();
    // Raised even when there was no connection to drop.
    OnDisconnected.Raise();
}

void UIChatSocket::Dispose() {
    if (_disposed) return;
    // Set before the clearing, so an observer of the list that calls JoinRoom in response is
    // turned away.
    _disposed = true;
    Messages.Clear();
    Messages.Dispose();
    DetachCurrentSocket();
}

}  // namespace Mitosa::UI
