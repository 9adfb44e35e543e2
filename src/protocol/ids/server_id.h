// A game server: its cluster and its id within the cluster.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "protocol/ids/cluster.h"

namespace Mitosa::Net {

/// A value. `Empty` stands for no server and lies in cluster En, which stored settings rely on.
class ServerId {
public:
    static const ServerId Empty;

    constexpr ServerId(ClusterEnum cluster, std::int32_t serverId) : _cluster(cluster), _id(serverId) {}

    constexpr ClusterEnum Cluster() const { return _cluster; }
    constexpr std::int32_t Id() const { return _id; }

    constexpr bool operator==(const ServerId&) const = default;
    /// (cluster × 397) XOR id, wrapping in 32 bits.
    std::int32_t GetHashCode() const;
    /// "ServerId(En, -1)".
    std::string ToString() const;

private:
    ClusterEnum _cluster;
    std::int32_t _id;
};

inline constexpr ServerId ServerId::Empty{ClusterEnum::En, -1};

}  // namespace Mitosa::Net

template <>
struct std::hash<Mitosa::Net::ServerId> {
    std::size_t operator()(const Mitosa::Net::ServerId& id) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(id.GetHashCode()));
    }
};
