// What both transports of the game-server connection share: the inbound queue, the state and the way a socket ends.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "foundation/rx/composite_disposable.h"
#include "foundation/rx/reactive_property.h"
#include "protocol/codec/net_output_stream.h"
#include "protocol/codec/packet.h"
#include "protocol/ids/net_state.h"
#include "protocol/server_list/server_list_config.h"

namespace Mitosa::Net {

/// One connection to one game server, made for one attempt and never reused. Its life is None, Connecting,
/// Connected (only from Connecting) and Disconnected; every step is copied into the shared network model until the
/// subscriptions are released. Every way it can end (a failure, the server's close, `Close`) goes through
/// `SocketError`, which only raises the error flag: the owner's after-frame tick turns the flag into the one
/// `OnNetworkDisconnected` event. Received packets wait in a queue until the owner drains it. The transports report
/// on the main thread, so everything here is main-thread only.
class BaseNetworkSocket {
public:
    /// How long a connection may stay silent after it opened.
    static constexpr double kFirstDataTimeoutSeconds = 3.0;

    virtual ~BaseNetworkSocket();
    BaseNetworkSocket(const BaseNetworkSocket&) = delete;
    BaseNetworkSocket& operator=(const BaseNetworkSocket&) = delete;

    /// The socket and its state just before it became Disconnected.
    Event<BaseNetworkSocket&, NetState> OnNetworkDisconnected;
    Event<const Packet&> OnPostProcessPacket;

    /// Once per socket.
    virtual void Connect(const ServerConfig& server) = 0;
    /// True once the send has been started; false, with nothing sent, when the socket is not connected, the packet
    /// is refused or the send cannot start (the last also raises the error flag).
    virtual bool SendPacket(const INetOutPacket& packet) = 0;
    /// Ends the connection, cancelling one still being made, records `reason` and raises the error flag. Without a
    /// connection, nothing happens.
    virtual void Close(SocketDisconnectReasonEnum reason) = 0;
    /// The transport holds a connection that is open.
    virtual bool SocketConnected() const = 0;
    /// The transport's name, where it connects and its state, for the log.
    virtual std::string ToString() const = 0;

    /// Raises the error flag and discards what was received and not yet handed out.
    void SocketError(std::string_view debugString);

    /// The drain: while the socket is connected and has not failed, hands the queued packets to
    /// `OnPostProcessPacket` one at a time, in arrival order. A handler may send, close the socket or have it
    /// replaced; the drain stops as soon as the socket has failed.
    void ProcessPackets();
    /// Closes with `Timeout` when no byte has arrived within three seconds of the connection opening.
    void CheckConnectionStageTimeout();
    /// Turns the error flag into the state Disconnected and the `OnNetworkDisconnected` event; once per socket.
    void OnDisconnectInMainThread();

    NetState State() const { return _state.Value(); }
    const Rx::IReadOnlyReactiveProperty<NetState>& StateProperty() const { return _state; }
    SocketDisconnectReasonEnum DisconnectReason() const { return _disconnectReason; }
    /// The error flag.
    bool DisconnectInMainThread() const { return _disconnectInMainThread; }
    std::int64_t BytesReceived() const { return _bytesReceived; }
    std::size_t QueuedPackets() const { return _inboundPackets.size() - _nextInbound; }

    /// Ends the subscriptions the socket holds, among them the copying of its state into the network model.
    void ReleaseSubscriptions();

protected:
    BaseNetworkSocket();

    void SetState(NetState state) { _state.SetValue(state); }
    /// The connection opened: Connected when still Connecting, and the first-data clock starts.
    void ConnectionOpened();
    /// `count` bytes arrived: the first-data check is over.
    void DataReceived(std::size_t count);
    /// Decodes one frame body (id bytes and fields) and queues the packet; false when it gave none.
    bool ProcessPacketBuffer(std::span<const std::uint8_t> body, int packetSize);
    /// Keeps a handed-out packet for the next of its kind, when the kind is read into again.
    void Recycle(std::unique_ptr<Packet> packet);
    void RecordReason(SocketDisconnectReasonEnum reason) { _disconnectReason = reason; }
    /// Received bytes the transport holds beyond the queue.
    virtual void DiscardReceived() {}

    Rx::CompositeDisposable Disposables;

private:
    Rx::ReactiveProperty<NetState> _state{NetState::None};
    SocketDisconnectReasonEnum _disconnectReason = SocketDisconnectReasonEnum::Disconnect;
    bool _disconnectInMainThread = false;
    bool _disconnected = false;
    bool _checkConnectTimeout = false;
    double _connectionOpenTime = 0;
    std::int64_t _bytesReceived = 0;
    /// Decoded and not yet handed out from `_nextInbound` on; emptied, with its room kept, once all are out.
    std::vector<std::unique_ptr<Packet>> _inboundPackets;
    std::size_t _nextInbound = 0;
    /// Handed-out packets of the kinds that are read into again (`Packet::Clear`), at most one of each.
    std::vector<std::unique_ptr<Packet>> _sparePackets;
};

}  // namespace Mitosa::Net
