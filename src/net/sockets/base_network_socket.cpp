/*
 * Carries decoded packets and the end of a connection from a transport to its owner. Transports
 * feed frame bodies through ProcessPacketBuffer into a queue that ProcessPackets empties, and
 * handed-out packets return as spares for later decoding. SocketError only raises a flag and
 * empties the queue; OnDisconnectInMainThread must run afterwards for the state to change and the
 * event to fire.
 */
#include "net/sockets/base_network_socket.h"

#include <algorithm>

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
    // The index goes back together with the clearing, or QueuedPackets would subtract a larger
    // index from a size of zero and wrap around.
    _nextInbound = 0;
    DiscardReceived();
}

void BaseNetworkSocket::ProcessPackets() {
    while (_nextInbound < _inboundPackets.size() && !_disconnectInMainThread && SocketConnected()) {
        // Taking the packet and advancing the index come before the event, because a handler may
        // fail the socket and so clear the queue, or start a drain of its own that must begin at
        // the next packet.
        std::unique_ptr<Packet> packet = std::move(_inboundPackets[_nextInbound++]);
        OnPostProcessPacket.Raise(*packet);
        Recycle(std::move(packet));
    }
    if (_nextInbound == _inboundPackets.size()) {
        _inboundPackets.clear();
        _nextInbound = 0;
    }
}

void BaseNetworkSocket::Recycle(std::unique_ptr<Packet> packet) {
    const std::int16_t id = packet->Id();
    const bool kept =
        std::ranges::any_of(_sparePackets, [id](const auto& spare) { return spare && spare->Id() == id; });
    // Clear is asked only when no spare of this id exists; false from it means the packet is not
    // kept and is destroyed here.
    if (kept || !packet->Clear()) return;
    for (std::unique_ptr<Packet>& spare : _sparePackets) {
        if (!spare) {
            spare = std::move(packet);
            return;
        }
    }
    _sparePackets.push_back(std::move(packet));
}

void BaseNetworkSocket::CheckConnectionStageTimeout() {
    if (!_checkConnectTimeout || !SocketConnected()) return;
    // Exactly three seconds still passes: opened at 10.0, the connection survives a check at 13.0
    // and is closed by one at 13.1.
    if (Clock::Uptime() - _connectionOpenTime <= kFirstDataTimeoutSeconds) return;
    Log::Error("Disconnected by receive timeout 3 sec");
    _checkConnectTimeout = false;
    Close(SocketDisconnectReasonEnum::Timeout);
}

void BaseNetworkSocket::OnDisconnectInMainThread() {
    _disconnectInMainThread = false;
    if (_disconnected) return;
    // Set before anything is published, so a subscriber that calls back into SocketError or this
    // method finds the end already handled.
    _disconnected = true;
    // Read before the overwrite, so listeners can tell a lost connection (Connected) from an
    // attempt that never opened (Connecting).
    const NetState before = _state.Value();
    _state.SetValue(NetState::Disconnected);
    Log::Info("NetworkSocket::OnDisconnectInMainThread netState: {} pckts: {}", EnumName(NetState::Disconnected),
              QueuedPackets());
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
    std::unique_ptr<Packet> spare;
    if (body.size() >= 2) {
        const std::int16_t id = PacketIdOf(body[0], body[1]);
        for (std::unique_ptr<Packet>& kept : _sparePackets) {
            // Moving the spare out leaves a null slot, which Recycle fills again before it lets
            // the list grow.
            if (kept && kept->Id() == id) spare = std::move(kept);
        }
    }
    std::unique_ptr<Packet> packet = DecodePacket(body, packetSize, std::move(spare));
    if (!packet) return false;
    _inboundPackets.push_back(std::move(packet));
    return true;
}

}  // namespace Mitosa::Net
