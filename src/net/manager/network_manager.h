// The one connection to a game server: its socket, the hooks that receive, the packets held for later.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/event.h"
#include "engine/io/net/web_socket_client.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "foundation/rx/composite_disposable.h"
#include "net/manager/network_manager_api.h"
#include "net/sockets/base_network_socket.h"

namespace Mitosa::Net {

struct NetworkManagerOptions {
    /// One binary WebSocket message per packet, to the server's secure WebSocket address, in place of TCP.
    bool UseWebSocket = false;
    WebSocketOptions WebSocket;
};

/// Owns the current socket, made fresh for every `ServerConnect`, and turns its end into
/// `NetworkModel.OnDisconnected` with a `DisconnectReason`. The frame loop drives it at three points: `Tick` each
/// frame (the first-data check, then a drain), `FixedTick` each fixed step (a drain) and `LateTick` after the
/// frame's updates (a raised error flag becomes the disconnect event, then a drain). A replaced socket is closed
/// and silenced: it raises no disconnect event and publishes nothing more. A socket that is let go while it may
/// still be on the call stack (inside its own event or a drain) is destroyed at the start of the next tick. Main
/// thread only.
class NetworkManager final : public INetworkManager {
public:
    /// A resume after a longer pause closes the connection.
    static constexpr double kLongPauseSeconds = 80.0;

    explicit NetworkManager(NetworkManagerOptions options = {});
    ~NetworkManager() override;
    NetworkManager(const NetworkManager&) = delete;
    NetworkManager& operator=(const NetworkManager&) = delete;

    void ServerConnect(const ServerConfig& server) override;
    bool SendPacket(const INetOutPacket& packet) override;
    void ScheduleOnConnect(std::unique_ptr<INetOutPacket> packet) override;
    void SendScheduled() override;
    DisposableHandle AddPacketHook(PacketHookHandler handler) override;
    void Disconnect() override;
    std::int64_t GetBytesReceived() const override;
    const ServerConfig& ConnectedServer() const override { return _currentServer; }

    /// Has the frame loop (through a scene object "NetworkManager", when the engine has a scene) and the
    /// application's pause drive the manager until it ends. Without it the owner calls the ticks.
    void AttachToEngine();

    void Tick();
    void FixedTick();
    void LateTick();
    /// The application was paused (true) or resumed (false).
    void OnApplicationPause(bool paused);

    /// Run at the end of every disconnect event.
    std::function<void()> DisconnectHandler = [] {};

    /// The current socket, or null.
    BaseNetworkSocket* Socket() const { return _socket.get(); }
    std::size_t ScheduledCount() const { return _scheduledPackets.size(); }

private:
    std::unique_ptr<BaseNetworkSocket> MakeSocket() const;
    void NetworkDisconnected(BaseNetworkSocket& currentSocket, NetState socketState);
    void ProcessPacketHooks(const Packet& packet);
    /// Stops listening to the current socket and keeps it until the next tick.
    void RetireSocket();
    void Drain();
    /// A send can be tried now; a false from `SendPacket` then means the packet itself was refused.
    bool CanSend() const;

    NetworkManagerOptions _options;
    std::unique_ptr<BaseNetworkSocket> _socket;
    DisposableHandle _socketDisconnected;
    DisposableHandle _socketPackets;
    std::vector<std::unique_ptr<BaseNetworkSocket>> _retired;
    std::vector<std::unique_ptr<INetOutPacket>> _scheduledPackets;
    Event<const Packet&> _packetHookAll;
    ServerConfig _currentServer;
    /// Uptime at the last pause, until the resume that follows it.
    std::optional<double> _pauseTime;
    bool _attached = false;
    Rx::CompositeDisposable _driving;
    Handle<SceneObject> _runner;
};

}  // namespace Mitosa::Net
