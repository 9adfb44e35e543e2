// The player's friends and where they play.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/date_time.h"
#include "foundation/rx/reactive_dictionary.h"
#include "protocol/ids/room_id.h"
#include "protocol/packets/in/friend_packets.h"

namespace Mitosa::Model {

class FriendsModel {
public:
    struct Entry {
        std::int32_t ID = 0;
        /// The clan tag.
        std::string Tag;
        std::string Name;
        std::int32_t Level = 0;
        bool Online = false;
        /// Local time.
        DateTime LastOnline = DateTime::MinValue;
        Net::RoomId Room = Net::RoomId::Empty;
    };

    FriendsModel() = default;
    FriendsModel(const FriendsModel&) = delete;
    FriendsModel& operator=(const FriendsModel&) = delete;

    Rx::ReactiveDictionary<std::int32_t, Entry> Friends;

    /// Removes every friend the packet does not list, then sets each friend it lists, in its order. A negative
    /// time since last seen counts as 0.
    void Update(const Net::FriendListPacket& packet);
    bool IsFriend(std::int32_t id) const { return Friends.ContainsKey(id); }
    /// For a known friend only: online now, in that room.
    void SetOnline(std::int32_t playerId, Net::RoomId room);
    /// For a known friend only: offline since a second ago; the room stays.
    void SetOffline(std::int32_t playerId);
};

}  // namespace Mitosa::Model
