// The game-server connection over a WebSocket: one binary message per packet.
#pragma once

#include <memory>
#include <string>

#include "engine/io/net/web_socket_client.h"
#include "net/sockets/base_network_socket.h"

namespace Mitosa::Net {

/// Connects to the server's secure WebSocket address. Outgoing messages are frames whose two length bytes are left
/// at zero; incoming ones are bare bodies, each decoded and handed out at once. A message too short for a packet id
/// is dropped with a warning. Closing, or destroying the socket, silences the client at once.
class NetworkWebSocket final : public BaseNetworkSocket {
public:
    explicit NetworkWebSocket(WebSocketOptions options = {});
    ~NetworkWebSocket() override;

    void Connect(const ServerConfig& server) override;
    bool SendPacket(const INetOutPacket& packet) override;
    void Close(SocketDisconnectReasonEnum reason) override;
    bool SocketConnected() const override;
    std::string ToString() const override;

private:
    void OnOpened();
    void OnBinary(std::span<const std::uint8_t> message);
    void OnError(std::string_view message);
    void OnClosed();
    /// The client ends in the background, silenced.
    void DropClient();

    WebSocketOptions _options;
    std::string _address;
    std::unique_ptr<WebSocketClient> _webSocket;
};

}  // namespace Mitosa::Net
