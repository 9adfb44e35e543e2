// The downloaded server list and the state of its fetch.
#pragma once

#include <memory>

#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_property.h"
#include "protocol/server_list/server_list_config.h"
#include "protocol/server_list/server_list_state.h"

namespace Mitosa::Model {

class ServerListModel {
public:
    Rx::ReactiveProperty<Net::ServerListState> ServerListState{
        Net::ServerListState(Net::ServerListStateEnum::Requesting, 0, "")};
    /// Null until a list arrives; each list that arrives is a new value.
    Rx::ReactiveProperty<std::shared_ptr<const Net::ServerListConfig>> ServerList;
    /// The server list or the log-in found this client outdated.
    Rx::ReactiveCommand<> GameVersionOutdated;
};

}  // namespace Mitosa::Model
