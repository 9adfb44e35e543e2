// The rooms of every cluster, as the server list gives them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/rx/composite_disposable.h"
#include "foundation/rx/reactive_dictionary.h"
#include "foundation/rx/reactive_property.h"
#include "protocol/ids/room_id.h"
#include "protocol/server_list/server_list_config.h"

namespace Mitosa::Model {

/// Follows the server list: each list removes the rooms it no longer has and sets every room it has (added when
/// new, replaced otherwise), clusters and rooms in the list's order.
class RoomListModel {
public:
    struct Entry {
        Net::RoomId ID = Net::RoomId::Empty;
        /// The room's number within its server, from 1.
        std::int32_t Index = 0;
        /// Players in the room.
        std::int32_t Online = 0;

        Net::RoomType Type() const { return ID.Type(); }
        /// "3:1": the server id and the index.
        std::string StringId() const;
        bool operator==(const Entry& other) const {
            return ID == other.ID && ID.Type() == other.ID.Type() && Index == other.Index && Online == other.Online;
        }
    };

    explicit RoomListModel(const Rx::ReactiveProperty<std::shared_ptr<const Net::ServerListConfig>>& serverList);
    RoomListModel(const RoomListModel&) = delete;
    RoomListModel& operator=(const RoomListModel&) = delete;

    /// The room the next log-in asks for.
    Net::RoomId RoomToConnect = Net::RoomId::Empty;
    Rx::ReactiveDictionary<Net::RoomId, Entry> Rooms;

private:
    void Apply(const Net::ServerListConfig& list);

    Rx::CompositeDisposable _rules;
};

}  // namespace Mitosa::Model
