/*
 * Keeps one current socket and passes its packets to the hooks and its end to the network model.
 * ServerConnect makes the socket and subscribes to it; from then on the three ticks check it,
 * drain its packets and turn a pending disconnect into an event, which arrives in
 * NetworkDisconnected. A socket that is let go moves to _retired, and the next Tick destroys it,
 * since its own code may still be running. Packets scheduled for later wait in a separate queue
 * that outlives any single socket.
 */
#include "net/manager/network_manager.h"

#include <utility>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/application.h"
#include "engine/scene/world.h"
#include "model/app/app_access.h"
#include "model/room/network_model.h"
#include "net/manager/network_manager_runner.h"
#include "net/sockets/network_tcp_socket.h"
#include "net/sockets/network_web_socket.h"

namespace Mitosa::Net {
namespace {

// A socket that ends while still connecting gives NoNetworkConnection whatever was recorded, even
// CloseCalled. In later states CloseCalled and Timeout keep their meaning, and the remaining
// reasons become a plain Disconnect.
DisconnectReason ReasonOf(NetState socketState, SocketDisconnectReasonEnum recorded) {
    if (socketState == NetState::Connecting) return DisconnectReason::NoNetworkConnection;
    switch (recorded) {
        case SocketDisconnectReasonEnum::CloseCalled:
            return DisconnectReason::CloseCalled;
        case SocketDisconnectReasonEnum::Timeout:
            return DisconnectReason::Timeout;
        case SocketDisconnectReasonEnum::Disconnect:
        case SocketDisconnectReasonEnum::SocketError:
            break;
    }
    return DisconnectReason::Disconnect;
}

}  // namespace

NetworkManager::NetworkManager(NetworkManagerOptions options) : _options(std::move(options)) {}

NetworkManager::~NetworkManager() {
    // First of all, so that neither the runner nor the application can call into a manager that is
    // being taken apart.
    _driving.Dispose();
    if (SceneObject* runner = _runner.Get()) {
        if (World* world = Services::Find<World>()) world->Destroy(*runner);
    }
    // Destroying a socket closes its connection quietly; nothing is reported for it any more.
    if (_socket) _socket->ReleaseSubscriptions();
    _socket.reset();
    _retired.clear();
}

void NetworkManager::AttachToEngine() {
    // A second attachment would add a second runner, and every tick would then run twice.
    if (_attached) return;
    _attached = true;
    if (Application* application = Services::Find<Application>()) {
        application->PauseChanged.Subscribe([this](bool paused) { OnApplicationPause(paused); }).AddTo(_driving);
    }
    World* world = Services::Find<World>();
    // Without a world only the pause subscription is in place, and the owner has to call the
    // ticks.
    if (!world) return;
    auto object = std::make_unique<SceneObject>("NetworkManager");
    // The reference stays good when the object is handed to the world below, because only the
    // owning pointer moves.
    auto& runner = object->AddComponent<NetworkManagerRunner>();
    // The runner's object is destroyed at the end of a frame, which may come after the manager is gone.
    runner.OnUpdate.Subscribe([this] { Tick(); }).AddTo(_driving);
    runner.OnFixedUpdate.Subscribe([this] { FixedTick(); }).AddTo(_driving);
    runner.OnLateUpdate.Subscribe([this] { LateTick(); }).AddTo(_driving);
    _runner = &world->Add(std::move(object));
}

void NetworkManager::ServerConnect(const ServerConfig& server) {
    _currentServer = server;
    if (_socket) {
        Log::Info("NM::ServerConnect {}", _socket->ToString());
        // Silenced first: the old connection publishes nothing more and raises no disconnect event.
        _socket->ReleaseSubscriptions();
        _socket->Close(SocketDisconnectReasonEnum::CloseCalled);
        RetireSocket();
    }
    _socket = MakeSocket();
    // Both subscriptions are made before Connect, so that nothing the socket raises while
    // connecting is missed.
    _socketDisconnected = _socket->OnNetworkDisconnected.Subscribe(
        [this](BaseNetworkSocket& socket, NetState state) { NetworkDisconnected(socket, state); });
    _socketPackets =
        _socket->OnPostProcessPacket.Subscribe([this](const Packet& packet) { ProcessPacketHooks(packet); });
    _socket->Connect(server);
}

bool NetworkManager::SendPacket(const INetOutPacket& packet) {
    if (!_socket || !_socket->SocketConnected()) return false;
    return _socket->SendPacket(packet);
}

void NetworkManager::ScheduleOnConnect(std::unique_ptr<INetOutPacket> packet) {
    if (packet) _scheduledPackets.push_back(std::move(packet));
}

void NetworkManager::SendScheduled() {
    // The queue is taken out whole, so that a packet scheduled during a send lands in the emptied
    // member and does not disturb the loop. With A, B and C queued, if A is sent, B finds the
    // connection gone and D is scheduled meanwhile, the queue ends as B, C, D.
    std::vector<std::unique_ptr<INetOutPacket>> pending = std::move(_scheduledPackets);
    _scheduledPackets.clear();
    std::vector<std::unique_ptr<INetOutPacket>> kept;
    bool stopped = false;
    for (auto& packet : pending) {
        if (stopped) {
            kept.push_back(std::move(packet));
            continue;
        }
        try {
            if (SendPacket(*packet)) continue;
            // Connected and still refused: the packet cannot be written, which its encoding has logged. Holding it
            // would block every packet behind it.
            if (CanSend()) continue;
            kept.push_back(std::move(packet));
            stopped = true;
        } catch (const std::exception& error) {
            Log::Error("Error in scheduled packets: {}", error.what());
            // The packet that threw is not put back; those behind it wait for the next call.
            stopped = true;
        } catch (...) {
            Log::Error("Error in scheduled packets: {}", DescribeException(std::current_exception()));
            stopped = true;
        }
    }
    // Whatever was scheduled meanwhile goes behind the packets that are still waiting.
    for (auto& packet : _scheduledPackets) kept.push_back(std::move(packet));
    _scheduledPackets = std::move(kept);
}

DisposableHandle NetworkManager::AddPacketHook(PacketHookHandler handler) {
    return _packetHookAll.Subscribe(std::move(handler));
}

void NetworkManager::Disconnect() {
    if (!_socket) return;
    Log::Info("NM::Disconnect {}", _socket->ToString());
    // The socket stays current after this, because LateTick still has to find it to raise the
    // disconnect event.
    _socket->Close(SocketDisconnectReasonEnum::CloseCalled);
}

std::int64_t NetworkManager::GetBytesReceived() const {
    return _socket ? _socket->BytesReceived() : 0;
}

void NetworkManager::Tick() {
    // Emptied only here, at the start of a frame's tick, when no retired socket is expected to be
    // further up the call stack.
    _retired.clear();
    if (!_socket) return;
    _socket->CheckConnectionStageTimeout();
    Drain();
}

void NetworkManager::FixedTick() {
    Drain();
}

void NetworkManager::LateTick() {
    // The pending disconnect is handled before the drain. The event may clear or replace the
    // socket, so Drain looks at the member again.
    if (_socket && _socket->DisconnectInMainThread()) _socket->OnDisconnectInMainThread();
    Drain();
}

void NetworkManager::OnApplicationPause(bool paused) {
    if (paused) {
        _pauseTime = Clock::Uptime();
        return;
    }
    // The exchange uses up the pause time, so a resume without a pause before it does nothing.
    // Paused at uptime 100 and resumed at 181, the gap of 81 s is over the limit and closes the
    // connection; a gap of exactly 80 s does not.
    const std::optional<double> pausedAt = std::exchange(_pauseTime, std::nullopt);
    if (pausedAt && Clock::Uptime() - *pausedAt > kLongPauseSeconds) Disconnect();
}

std::unique_ptr<BaseNetworkSocket> NetworkManager::MakeSocket() const {
    if (_options.UseWebSocket) return std::make_unique<NetworkWebSocket>(_options.WebSocket);
    return std::make_unique<NetworkTcpSocket>();
}

void NetworkManager::NetworkDisconnected(BaseNetworkSocket& currentSocket, NetState socketState) {
    Log::Info("NM::NetworkDisconnected {}", currentSocket.ToString());
    const bool current = &currentSocket == _socket.get();
    if (current) {
        // Unsubscribed before the observers run, so that nothing the socket raises during their
        // calls comes back here.
        _socketDisconnected.Dispose();
        _socketPackets.Dispose();
    }
    const DisconnectReason reason = ReasonOf(socketState, currentSocket.DisconnectReason());
    if (Model::NetworkModel* network = Model::AppAccess::Network()) network->OnDisconnected.Execute(reason);
    currentSocket.ReleaseSubscriptions();
    // An observer may have connected again meanwhile; then the socket that ended is already let go.
    if (current && &currentSocket == _socket.get()) RetireSocket();
    if (DisconnectHandler) DisconnectHandler();
}

void NetworkManager::ProcessPacketHooks(const Packet& packet) {
    _packetHookAll.Raise(packet);
}

void NetworkManager::RetireSocket() {
    _socketDisconnected.Dispose();
    _socketPackets.Dispose();
    // The move leaves _socket null, which makes SendPacket return false and Drain do nothing until
    // the next ServerConnect.
    _retired.push_back(std::move(_socket));
}

void NetworkManager::Drain() {
    if (_socket) _socket->ProcessPackets();
}

bool NetworkManager::CanSend() const {
    // A pending disconnect counts as unable to send, so SendScheduled keeps a packet refused in
    // that state instead of dropping it as unwritable.
    return _socket && _socket->SocketConnected() && !_socket->DisconnectInMainThread();
}

}  // namespace Mitosa::Net
