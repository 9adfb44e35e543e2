// The game-server connection over TCP: frames of a little-endian u16 total length and a body.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/net/tcp_socket.h"
#include "net/sockets/base_network_socket.h"
#include "protocol/ring/circular_buffer.h"

namespace Mitosa::Net {

/// Received bytes collect in a ring from which whole frames are cut and decoded as they complete, however the
/// stream splits them. A frame too short to hold a packet id is dropped with a warning, and a frame that does not
/// decode is dropped by the decoder; the connection goes on after both. Sends go out whole and in order. Closing,
/// or destroying the socket, cancels a connect still under way and frees the descriptor; nothing is reported
/// after that.
class NetworkTcpSocket final : public BaseNetworkSocket {
public:
    /// Allowed for the connection to open.
    static constexpr std::chrono::milliseconds SOCKET_TIMEOUT{5000};
    static constexpr int MAX_RCV_SIZE = 65535;
    static constexpr int kReceiveRingBytes = 0x80000;

    NetworkTcpSocket();
    ~NetworkTcpSocket() override;

    void Connect(const ServerConfig& server) override;
    bool SendPacket(const INetOutPacket& packet) override;
    void Close(SocketDisconnectReasonEnum reason) override;
    bool SocketConnected() const override;
    std::string ToString() const override;

    const std::string& ConnectAddress() const { return _connectAddress; }
    int ConnectPort() const { return _connectPort; }

protected:
    void DiscardReceived() override { _inputBuffer.Clear(); }

private:
    void OnConnected();
    void OnReceived(std::span<const std::uint8_t> bytes);
    void OnEnded(TcpEnd end, std::string_view message);
    /// Cuts and decodes every whole frame the ring holds.
    void CutFrames();

    std::string _connectAddress;
    int _connectPort = 0;
    std::unique_ptr<TcpSocket> _tcpSocket;
    std::vector<std::uint8_t> _messageBuffer;
    /// Each packet is encoded here and copied into the transport's own queue.
    std::vector<std::uint8_t> _sendBuffer;
    NetCollections::CircularBuffer _inputBuffer{kReceiveRingBytes};
};

}  // namespace Mitosa::Net
