/*
 * Carries packets over WebSocket messages, with the client's callbacks driving the receiving side.
 * A binary message is decoded and drained within the same callback, so packet handlers run inside
 * it and may close this socket. Errors, a remote close and Close all drop the client first and
 * then raise the error flag through SocketError; the owner's later tick completes the disconnect.
 */
#include "net/sockets/network_web_socket.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "protocol/codec/packet_encoder.h"

namespace Mitosa::Net {
namespace {

constexpr std::size_t kIdBytes = 2;

}  // namespace

NetworkWebSocket::NetworkWebSocket(WebSocketOptions options) : _options(std::move(options)) {}

NetworkWebSocket::~NetworkWebSocket() = default;

void NetworkWebSocket::Connect(const ServerConfig& server) {
    SetState(NetState::Connecting);
    _address = server.webSocketSecure.value_or("");
    Log::Info("Starting WS connection to Login Server {}", _address);
    // Only an absent address is refused here; one that is present but empty is still handed to the
    // client.
    if (!server.webSocketSecure) {
        Log::Error("Server wss address is null : {}", server.ToString());
        SocketError("Ws Address is null");
        return;
    }
    _webSocket = std::make_unique<WebSocketClient>(
        _address, _options,
        WebSocketHandlers{
            .Opened = [this] { OnOpened(); },
            .Binary = [this](std::span<const std::uint8_t> message) { OnBinary(message); },
            .Text = [](std::string_view) { Log::Warning("NetworkWebSocket: ignored a text message"); },
            .Error = [this](std::string_view message) { OnError(message); },
            .Closed = [this](std::uint16_t, std::string_view) { OnClosed(); },
        });
    _webSocket->Open();
}

bool NetworkWebSocket::SendPacket(const INetOutPacket& packet) {
    if (!SocketConnected()) {
        Log::Error("Trying send packet to closed socket!!");
        return false;
    }
    // The message already has its own boundaries, so the length bytes stay zero, yet they still
    // occupy positions 0 and 1 and put the id at 2 and 3.
    std::optional<std::vector<std::uint8_t>> message = EncodePacket(packet, FrameLength::Zero);
    if (!message) return false;
    // The id is read now because the next call moves the message away, and the error text needs it
    // afterwards.
    const int id = (*message)[2] | (*message)[3] << 8;
    if (!_webSocket->SendBinary(std::move(*message))) {
        SocketError(fmt::format("catch in SendPacket: the send could not start packetID:{}", id));
        return false;
    }
    return true;
}

void NetworkWebSocket::Close(SocketDisconnectReasonEnum reason) {
    if (!_webSocket) return;
    // Dropping the client first makes SocketConnected false, which also stops a drain that is
    // under way when a handler closes the socket.
    DropClient();
    RecordReason(reason);
    SocketError("Disconnect from server");
}

bool NetworkWebSocket::SocketConnected() const {
    return _webSocket && _webSocket->IsOpen();
}

std::string NetworkWebSocket::ToString() const {
    return fmt::format("NetworkWebSocket({}, {})", _address, EnumName(State()));
}

void NetworkWebSocket::OnOpened() {
    ConnectionOpened();
}

void NetworkWebSocket::OnBinary(std::span<const std::uint8_t> message) {
    DataReceived(message.size());
    if (message.size() < kIdBytes) {
        Log::Warning("NetworkWebSocket: dropped a message of {} bytes, too short for a packet id", message.size());
        return;
    }
    // There is no length prefix to strip, so the whole message is the body and its own size is the
    // packet size.
    ProcessPacketBuffer(message, static_cast<int>(message.size()));
    // If the decoder gave no packet, the queue has gained nothing and this drain only hands out
    // what was already waiting, if anything.
    ProcessPackets();
}

void NetworkWebSocket::OnError(std::string_view message) {
    Log::Error("Network Error: {}", message);
    DropClient();
    SocketError("Disconnect from server");
}

void NetworkWebSocket::OnClosed() {
    DropClient();
    SocketError("Disconnect from server");
}

void NetworkWebSocket::DropClient() {
    // The client may be reporting right now; it allows being destroyed from its own handlers.
    const std::unique_ptr<WebSocketClient> dropped = std::move(_webSocket);
    // The member is already null while Close runs, so a nested DropClient finds nothing to do; the
    // client is destroyed when this scope ends.
    if (dropped) dropped->Close();
}

}  // namespace Mitosa::Net
