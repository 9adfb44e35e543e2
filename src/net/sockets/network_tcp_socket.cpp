/*
 * Turns a TCP byte stream into queued packets and outgoing packets into length-prefixed frames.
 * Connect creates the transport, whose handlers lead back here: arriving bytes enter the ring,
 * CutFrames takes out each complete frame, and the base class decodes and queues it until the
 * owner drains. Every ending first gives up the transport and then reports through SocketError,
 * except a send that cannot start, which leaves the transport in place.
 */
#include "net/sockets/network_tcp_socket.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/base/log.h"
#include "protocol/codec/packet_encoder.h"

namespace Mitosa::Net {
namespace {

/// The length field and the two id bytes: the least a frame that names a packet holds.
constexpr int kLengthBytes = 2;
constexpr int kShortestFrame = 4;

}  // namespace

// A u16 length is at most 65535, so the largest body, 65533 bytes, fits and the buffer never has
// to grow.
NetworkTcpSocket::NetworkTcpSocket() : _messageBuffer(MAX_RCV_SIZE) {}

NetworkTcpSocket::~NetworkTcpSocket() = default;

void NetworkTcpSocket::Connect(const ServerConfig& server) {
    SetState(NetState::Connecting);
    // The host wins over the ip whenever it is present, even as an empty text, which the check
    // below then refuses.
    _connectAddress = server.host.value_or(server.ip.value_or(""));
    _connectPort = server.port;
    Log::Info("Starting TCP connection to Login Server {}[{}]", _connectAddress, _connectPort);
    _inputBuffer.Clear();
    // The port is checked before the cast to 16 bits, which would turn 65536 into 0.
    if (_connectAddress.empty() || _connectPort <= 0 || _connectPort > std::numeric_limits<std::uint16_t>::max()) {
        // No transport exists yet, so Close would do nothing here; the failure has to be reported
        // directly.
        SocketError(fmt::format("catch in ConnectImpl: no usable address in {}", server.ToString()));
        return;
    }
    _tcpSocket = std::make_unique<TcpSocket>(TcpHandlers{
        .Connected = [this] { OnConnected(); },
        .Received = [this](std::span<const std::uint8_t> bytes) { OnReceived(bytes); },
        .Ended = [this](TcpEnd end, std::string_view message) { OnEnded(end, message); },
    });
    _tcpSocket->Connect(_connectAddress, static_cast<std::uint16_t>(_connectPort), SOCKET_TIMEOUT);
}

bool NetworkTcpSocket::SendPacket(const INetOutPacket& packet) {
    if (!SocketConnected()) {
        Log::Error("NetworkTcpSocket::SendPacket : Trying send packet to closed socket!!");
        return false;
    }
    if (!EncodePacketInto(packet, FrameLength::Written, _sendBuffer)) return false;
    // Bytes 0 and 1 hold the length, 2 and 3 the id with its low byte first: 0x34, 0x12 reads as
    // 0x1234. It serves only the error text.
    const int id = _sendBuffer[2] | _sendBuffer[3] << 8;
    if (!_tcpSocket->Send(_sendBuffer)) {
        SocketError(fmt::format("catch in SendPacket: the send could not start packetID:{}", id));
        return false;
    }
    return true;
}

void NetworkTcpSocket::Close(SocketDisconnectReasonEnum reason) {
    if (!_tcpSocket) return;
    // Destroying the transport cancels a pending connect, frees the descriptor and silences it.
    _tcpSocket.reset();
    // The reason is stored before the error flag goes up, so it is in place when the owner handles
    // the disconnect.
    RecordReason(reason);
    SocketError("Disconnect from server");
}

bool NetworkTcpSocket::SocketConnected() const {
    return _tcpSocket && _tcpSocket->IsConnected();
}

std::string NetworkTcpSocket::ToString() const {
    return fmt::format("NetworkTcpSocket({}:{}, {})", _connectAddress, _connectPort, EnumName(State()));
}

void NetworkTcpSocket::OnConnected() {
    ConnectionOpened();
}

void NetworkTcpSocket::OnReceived(std::span<const std::uint8_t> bytes) {
    DataReceived(bytes.size());
    try {
        // The ring still holds any incomplete frame from earlier arrivals, so new bytes must be
        // appended before cutting. On overflow the stream can no longer be followed, and the
        // connection ends.
        _inputBuffer.Put(bytes);
    } catch (const NetCollections::BufferOverflowException&) {
        Log::Error("NetworkTcpSocket::EndReceiveData : BufferOverflowException: {} bytes held, {} arrived",
                   _inputBuffer.Length(), bytes.size());
        Close(SocketDisconnectReasonEnum::SocketError);
        return;
    }
    CutFrames();
}

void NetworkTcpSocket::CutFrames() {
    // The flag is tested on each turn, since a failed socket must not queue further packets.
    while (!DisconnectInMainThread() && _inputBuffer.Length() >= kLengthBytes) {
        const int length = _inputBuffer.PeekUShort();
        // A length of 0 or 1 counts as 2, so that at least the length field is removed; removing 0
        // bytes would repeat this loop forever.
        const int frameBytes = std::max(length, kLengthBytes);
        // The length was only peeked at, so an incomplete frame stays whole in the ring and is
        // measured again on the next arrival.
        if (_inputBuffer.Length() < frameBytes) return;
        if (length < kShortestFrame) {
            Log::Warning("NetworkTcpSocket: dropped a frame of length {}, too short for a packet id", length);
            _inputBuffer.Remove(frameBytes);
            continue;
        }
        // With a length of 10, two bytes go here, eight are copied as the body, and the decoder is
        // told the full 10.
        _inputBuffer.Remove(kLengthBytes);
        const int bodyBytes = length - kLengthBytes;
        _inputBuffer.Get(_messageBuffer, bodyBytes);
        ProcessPacketBuffer(std::span(_messageBuffer).first(static_cast<std::size_t>(bodyBytes)), length);
    }
}

void NetworkTcpSocket::OnEnded(TcpEnd end, std::string_view message) {
    // The transport has closed itself and reports nothing more.
    const std::unique_ptr<TcpSocket> ended = std::move(_tcpSocket);
    // With the member already empty, SocketConnected is false and Close does nothing, so a later
    // Close cannot replace the reason recorded here. Only the end of an open connection records
    // one.
    switch (end) {
        case TcpEnd::ResolveFailed:
            SocketError(fmt::format("catch in ConnectImpl: {}", message));
            return;
        case TcpEnd::ConnectFailed:
        case TcpEnd::ConnectTimedOut:
            SocketError(fmt::format("catch in OnConnect: {}  netstate: {}", message, EnumName(State())));
            return;
        case TcpEnd::ClosedByPeer:
        case TcpEnd::Failed:
            Log::Warning("NetworkTcpSocket::EndReceiveData : Exception in receive thread: {}", message);
            RecordReason(SocketDisconnectReasonEnum::SocketError);
            SocketError("Disconnect from server");
            return;
        case TcpEnd::SendFailed:
            SocketError(fmt::format("catch in OnSend: {}", message));
            return;
    }
}

}  // namespace Mitosa::Net
