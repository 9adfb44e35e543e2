// The game-server connection, as the network manager reports it.
#pragma once

#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_property.h"
#include "protocol/ids/net_state.h"

namespace Mitosa::Model {

class NetworkModel {
public:
    Rx::ReactiveProperty<Net::NetState> SocketState{Net::NetState::None};
    Rx::ReactiveCommand<Net::DisconnectReason> OnDisconnected;
    /// The last measured round trip, in seconds.
    Rx::ReactiveProperty<float> Ping{0.0f};
    /// The average that the ping processor keeps, in seconds.
    Rx::ReactiveProperty<float> SmoothPing{0.0f};
    /// Engine time, in seconds, of the last ping sent.
    Rx::ReactiveProperty<double> LastPingSendTime{0.0};

    bool IsSocketConnected() const { return SocketState.Value() == Net::NetState::Connected; }
};

}  // namespace Mitosa::Model
