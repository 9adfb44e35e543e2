// The client of the chat service: one connection for one room at a time, the lines received there and the requests
// that arrive through it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/io/net/web_socket_client.h"
#include "foundation/rx/reactive_collection.h"
#include "protocol/ids/cluster.h"
#include "protocol/server_list/server_list_config.h"
#include "screens/chat/chat_frames.h"

namespace Mitosa::UI {

/// What the chat needs of a connection; the engine's WebSocket client in the game.
class IChatConnection {
public:
    virtual ~IChatConnection() = default;
    virtual void Open() = 0;
    /// False, sending nothing, unless open.
    virtual bool SendText(std::string message) = 0;
    /// Silences the connection at once: nothing is reported after it.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

using ChatConnectionFactory =
    std::function<std::unique_ptr<IChatConnection>(const std::string& url, WebSocketHandlers handlers)>;

/// The game's connections: plain WebSocket clients.
ChatConnectionFactory WebSocketChatConnections();

/// Joining a room drops the connection before, whether open or still opening, so that only the newest connection
/// ever reports; a connection is let go after its own report has returned, never inside it. The first frame of any
/// kind after the join counts as joined. Frames to send while not open are dropped. Main thread only.
class UIChatSocket {
public:
    explicit UIChatSocket(Net::ChatConfig config, ChatConnectionFactory connections = WebSocketChatConnections());
    ~UIChatSocket();
    UIChatSocket(const UIChatSocket&) = delete;
    UIChatSocket& operator=(const UIChatSocket&) = delete;

    Event<> OnDisconnected;
    Event<> OnConnected;
    Event<const FriendRequestIn&> OnFriendRequest;
    Event<const ClanInviteIn&> OnClanRequest;
    Event<const PermissionsChangedIn&> OnPermissions;

    /// In arrival order; emptied on every join, close, failure and disposal.
    Rx::ReactiveCollection<ChatMessageIn> Messages;

    /// A room that no cluster names (None) is left without a new connection.
    void JoinRoom(Net::ClusterEnum room);
    void SendChatMessage(const ChatMessageOut& frame);
    void SendFriendAnswer(const FriendAnswerOut& frame);
    void SendClanAnswer(const ClanInviteAnswerOut& frame);
    /// Asks the game server in any case, and the chat when it is open.
    void AddFriend(std::int32_t userId, const std::string& tag);
    /// Shows a local line, asks the game server in any case, and the chat when it is open.
    void InviteToClan(const ChatMessageIn& message);
    void Report(const ChatMessageIn& message);
    void SendBanChat(std::int64_t messageId, bool warn, std::int32_t seconds);
    void SendBanNick(std::int64_t messageId, std::int32_t seconds);
    /// Drops the connection and reports the disconnection.
    void Disconnect();
    /// Drops the connection without a report and ends the list; the object does nothing more.
    void Dispose();

    bool IsOpen() const;

private:
    void DetachCurrentSocket();
    void OnSocketOpened(std::uint64_t connection);
    void OnMessageReceived(std::uint64_t connection, std::string_view text);
    void OnSocketLost(std::uint64_t connection);
    void Send(const Json& frame);
    void Retire(std::unique_ptr<IChatConnection> connection);
    static std::string NickName();

    Net::ChatConfig _config;
    ChatConnectionFactory _connections;
    Net::ClusterEnum _selectedRoom = Net::ClusterEnum::None;
    std::unique_ptr<IChatConnection> _socket;
    /// Which connection is current: the handlers of every other one are ignored.
    std::uint64_t _socketId = 0;
    std::uint64_t _nextSocketId = 0;
    bool _connectionEventSent = false;
    bool _disposed = false;
    /// Connections let go, freed at the next frame, after whatever report dropped them has returned.
    std::shared_ptr<std::vector<std::unique_ptr<IChatConnection>>> _retired;
};

}  // namespace Mitosa::UI
