// What the rest of the game sees of the one connection to a game server.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/base/disposable.h"
#include "protocol/codec/net_output_stream.h"
#include "protocol/codec/packet.h"
#include "protocol/server_list/server_list_config.h"

namespace Mitosa::Net {

/// Called with each received packet, on the main thread, in arrival order.
using PacketHookHandler = std::function<void(const Packet& packet)>;

/// The connection's surface: sending, the hooks that receive, and closing. The running engine holds one
/// (`Services::Get<INetworkManager>()` after the application has provided it); tests provide a double. Main
/// thread only.
class INetworkManager {
public:
    virtual ~INetworkManager() = default;

    /// Replaces the socket and starts connecting to `server`.
    virtual void ServerConnect(const ServerConfig& server) = 0;
    /// True once the send has been started on a connected socket; false, and nothing sent, otherwise.
    virtual bool SendPacket(const INetOutPacket& packet) = 0;
    /// Held until the next `SendScheduled`, whatever the connection state.
    virtual void ScheduleOnConnect(std::unique_ptr<INetOutPacket> packet) = 0;
    /// Sends the held packets in order; keeps, in order, those that could not be sent.
    virtual void SendScheduled() = 0;
    /// The hook receives packets until the handle is disposed. Hooks may be added or removed while packets are
    /// being handed out; a hook removed then receives nothing more.
    virtual DisposableHandle AddPacketHook(PacketHookHandler handler) = 0;
    /// Closes the current socket as asked for; the disconnect event follows at the next after-frame tick.
    virtual void Disconnect() = 0;
    /// The current socket's received byte count, 0 without a socket.
    virtual std::int64_t GetBytesReceived() const = 0;
    /// The server last passed to `ServerConnect`; not cleared when the connection ends.
    virtual const ServerConfig& ConnectedServer() const = 0;
};

}  // namespace Mitosa::Net
