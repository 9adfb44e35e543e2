// A room on a game server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "protocol/ids/room_type.h"
#include "protocol/ids/server_id.h"

namespace Mitosa::Net {

/// A value. Equality and the hash leave the room type out: every (En, -1, -1, any type) is `Empty`, which the
/// log-in relies on when it asks the server to choose a room of the last type played.
class RoomId {
public:
    static const RoomId Empty;

    constexpr RoomId(Net::ServerId serverId, std::int32_t roomId, RoomType type)
        : _serverId(serverId), _id(roomId), _type(type) {}
    constexpr RoomId(ClusterEnum cluster, std::int32_t serverId, std::int32_t roomId, RoomType type)
        : RoomId(Net::ServerId(cluster, serverId), roomId, type) {}

    constexpr Net::ServerId ServerId() const { return _serverId; }
    constexpr ClusterEnum Cluster() const { return _serverId.Cluster(); }
    constexpr std::int32_t Id() const { return _id; }
    constexpr RoomType Type() const { return _type; }

    constexpr bool operator==(const RoomId& other) const { return _serverId == other._serverId && _id == other._id; }
    /// ((cluster × 397) XOR server id) × 397 XOR room id, wrapping in 32 bits.
    std::int32_t GetHashCode() const;
    /// "RoomId(Eu, 2, 3)".
    std::string ToString() const;

private:
    Net::ServerId _serverId;
    std::int32_t _id;
    RoomType _type;
};

inline constexpr RoomId RoomId::Empty{ClusterEnum::En, -1, -1, RoomType::FFA};

}  // namespace Mitosa::Net

template <>
struct std::hash<Mitosa::Net::RoomId> {
    std::size_t operator()(const Mitosa::Net::RoomId& id) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(id.GetHashCode()));
    }
};
