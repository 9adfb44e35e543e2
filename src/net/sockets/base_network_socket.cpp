#include "net/sockets/base_network_socket.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "model/app/app_access.h"
#include "model/room/network_model.h"
#include "protocol/codec/packet_decoder.h"

namespace Mitosa::Net {

BaseNetworkSocket::BaseNetworkSocket() {
    // The property hands over its value on subscription, so a new socket publishes None at once.
    _state
        .Subscribe([](NetState state) {
            if (Model::NetworkModel* network = Model::AppAccess::Network()) network->SocketState.SetValue(state);
        })
        .AddTo(Disposables);
}

BaseNetworkSocket::~BaseNetworkSocket() = default;

void BaseNetworkSocket::SocketError(std::string_view debugString) {
    // A socket that has reported its end has nothing more to say.
    if (_disconnected) return;
    Log::Error("NetworkSocket::SocketError() disconnect reason: {}", debugString);
    _disconnectInMainThread = true;
    // A drain under way holds only the packet it is handing out, so the queue can be emptied here.
    _inboundPackets.clear();
    DiscardReceived();
}

void BaseNetworkSocket::ProcessPackets() {
    while (!_inboundPackets.empty() && !_disconnectInMainThread && SocketConnected()) {
        const std::unique_ptr<Packet> packet = std::move(_inboundPackets.front());
        _inboundPackets.pop_front();
        OnPostProcessPacket.Raise(*packet);
    }
}

void BaseNetworkSocket::CheckConnectionStageTimeout() {
    if (!_checkConnectTimeout || !SocketConnected()) return;
    if (Clock::Uptime() - _connectionOpenTime <= kFirstDataTimeoutSeconds) return;
    Log::Error("Disconnected by receive timeout 3 sec");
    _checkConnectTimeout = false;
    Close(SocketDisconnectReasonEnum::Timeout);
}

void BaseNetworkSocket::OnDisconnectInMainThread() {
    _disconnectInMainThread = false;
    if (_disconnected) return;
    _disconnected = true;
    const NetState before = _state.Value();
    _state.SetValue(NetState::Disconnected);
    Log::Info("NetworkSocket::OnDisconnectInMainThread netState: {} pckts: {}", EnumName(NetState::Disconnected),
              _inboundPackets.size());
    OnNetworkDisconnected.Raise(*this, before);
}

void BaseNetworkSocket::ReleaseSubscriptions() {
    Disposables.Clear();
}

void BaseNetworkSocket::ConnectionOpened() {
    if (_state.Value() == NetState::Connecting) _state.SetValue(NetState::Connected);
    _checkConnectTimeout = true;
    _connectionOpenTime = Clock::Uptime();
}

void BaseNetworkSocket::DataReceived(std::size_t count) {
    _checkConnectTimeout = false;
    _bytesReceived += static_cast<std::int64_t>(count);
}

bool BaseNetworkSocket::ProcessPacketBuffer(std::span<const std::uint8_t> body, int packetSize) {
    std::unique_ptr<Packet> packet = DecodePacket(body, packetSize);
    if (!packet) return false;
    _inboundPackets.push_back(std::move(packet));
    return true;
}

}  // namespace Mitosa::Net
