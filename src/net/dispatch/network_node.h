// The node that feeds the received packets to their processors and keeps the ping going.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "core/nodes/node.h"
#include "foundation/rx/serial_disposable.h"
#include "model/room/network_model.h"
#include "model/room/room_model.h"
#include "model/room/server_list_model.h"
#include "net/dispatch/base_packet_processor.h"
#include "protocol/ids/net_state.h"

namespace Mitosa::Net {

/// While active: receives every packet through a hook of the network manager and hands it to a processor of its
/// kind, sends a ping every 2 s of game time while the socket is connected, and empties the room when the
/// connection is lost. A connection that has not brought the client into a room `kJoinTimeout` after it opened
/// lost a step of the log-in or the end of the room's data on the way: it is closed, so that a fresh log-in brings
/// the room back; not when the server has said that the client is too old, as a new log-in would hear that again.
/// Each activation makes a
/// fresh set of processors from the registry. A processor that fails is logged and the packets after it go on. Main
/// thread only.
class NetworkNode final : public Core::Node {
public:
    static constexpr double kPingPeriod = 2.0;
    /// Seconds of game time from the connection's opening to the end of the room's data; a log-in and a whole room
    /// arrive well within it.
    static constexpr double kJoinTimeout = 15.0;

    /// The packet hook. A kind with no processor is logged and dropped.
    void Process(const Packet& packet);
    /// Only while the socket is connected: sends a ping and notes the time it left.
    void SendPing();

protected:
    void OnConstruct() override {}
    void OnAfterActivate() override;
    void OnDispose() override;

private:
    void OnDisconnect(DisconnectReason reason);
    void OnSocketState(NetState state);
    void CheckJoined();
    void CreateProcessors();
    void DropProcessors();

    Injected<Model::RoomModel> _room;
    Injected<Model::NetworkModel> _networkModel;
    std::unordered_map<std::type_index, std::unique_ptr<BasePacketProcessor>> _processors;
    Injected<Model::ServerListModel> _serverList;
    Rx::SerialDisposable _joinTimer;

    REFLECT_INJECTABLE(NetworkNode, (Core::Node), (), (), (_room, _networkModel, _serverList))
};

}  // namespace Mitosa::Net
