/*
 * Passes each received packet to the processor registered for its type and watches over the life
 * of the connection. Activation wires it up: the packet hook leads to Process, an interval to
 * SendPing, and the socket and room states start and stop one shared deadline, _joinTimer. If the
 * deadline passes without a room, CheckJoined disconnects, and the OnDisconnected event that
 * follows comes back to OnDisconnect, which empties the room model.
 */
#include "net/dispatch/network_node.h"

#include <boost/core/demangle.hpp>

#include <typeinfo>

#include "engine/base/frame_time.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "foundation/rx/timers.h"
#include "protocol/packets/out/login_requests.h"

namespace Mitosa::Net {

void NetworkNode::OnAfterActivate() {
    _networkModel->OnDisconnected.Subscribe([this](DisconnectReason reason) { OnDisconnect(reason); })
        .AddTo(DeactivateDisposables);
    if (INetworkManager* network = Services::Find<INetworkManager>()) {
        network->AddPacketHook([this](const Packet& packet) { Process(packet); }).AddTo(DeactivateDisposables);
    } else {
        Log::Error("NetworkNode: no network manager is provided, so no packet will be processed");
    }
    CreateProcessors();
    // The interval runs whether or not there is a connection; SendPing makes that check on each
    // beat.
    Rx::Interval(kPingPeriod, false).Subscribe([this] { SendPing(); }).AddTo(DeactivateDisposables);
    _networkModel->SocketState.Subscribe([this](NetState state) { OnSocketState(state); }).AddTo(DeactivateDisposables);
    _room->RoomConnectionState
        .Subscribe([this](Model::RoomConnectionStateEnum state) {
            if (state == Model::RoomConnectionStateEnum::Online) _joinTimer.Set({});
        })
        .AddTo(DeactivateDisposables);
    _serverList->GameVersionOutdated.Subscribe([this] { _joinTimer.Set({}); }).AddTo(DeactivateDisposables);
    // The timer is a member outside DeactivateDisposables, so without this a running deadline
    // would outlive the deactivation.
    MakeDisposable([this] { _joinTimer.Set({}); }).AddTo(DeactivateDisposables);
}

void NetworkNode::OnSocketState(NetState state) {
    if (state != NetState::Connected) {
        _joinTimer.Set({});
        return;
    }
    // Set also ends the timer held before, so a new connection gets a full deadline and an older
    // one cannot cut it short.
    _joinTimer.Set(Rx::Timer(kJoinTimeout).Subscribe([this] { CheckJoined(); }));
}

void NetworkNode::CheckJoined() {
    if (!_networkModel->IsSocketConnected() || _room->IsConnected()) return;
    Log::Error("No room was joined within {} s of connecting: disconnecting", kJoinTimeout);
    if (INetworkManager* network = Services::Find<INetworkManager>()) network->Disconnect();
}

void NetworkNode::OnDispose() {
    DropProcessors();
}

void NetworkNode::DropProcessors() {
    for (auto& [type, processor] : _processors) processor->Dispose();
    _processors.clear();
}

void NetworkNode::CreateProcessors() {
    // Emplace leaves an existing key alone, so without this a second activation would keep the
    // processors of the first.
    DropProcessors();
    for (const auto& [packet, registration] : BasePacketProcessor::RegisteredProcessorsTypes()) {
        std::unique_ptr<BasePacketProcessor> processor = registration.Create();
        try {
            GetContainer()->Inject(*processor, *this);
        } catch (...) {
            // Without its services the processor would fail on every packet: its kind goes unprocessed instead.
            Log::Exception();
            continue;
        }
        _processors.emplace(packet, std::move(processor));
    }
}

void NetworkNode::Process(const Packet& packet) {
    // The lookup goes by the packet's runtime type and needs an exact match: a type derived from a
    // registered one is not found.
    const auto found = _processors.find(typeid(packet));
    if (found == _processors.end()) {
        Log::Error("Can't process packet '{}'", boost::core::demangle(typeid(packet).name()));
        return;
    }
    // What the processor changed before it failed stays; the next packet is processed as usual.
    CallGuarded([&] { found->second->ProcessUntyped(packet); });
}

void NetworkNode::SendPing() {
    if (!_networkModel->IsSocketConnected()) return;
    INetworkManager* network = Services::Find<INetworkManager>();
    if (!network) return;
    network->SendPacket(OutPing());
    // PongProcessor subtracts this from the time of its own frame to get the ping.
    _networkModel->LastPingSendTime.SetValue(FrameTime::Current().Time);
}

void NetworkNode::OnDisconnect(DisconnectReason /*reason*/) {
    Log::Info("GameBoard::OnDisconnect() clearing");
    _room->ConnectedRoom.SetValue(RoomId::Empty);
    _room->RoomConnectionState.SetValue(Model::RoomConnectionStateEnum::Disconnected);
    _room->Clear();
}

}  // namespace Mitosa::Net
