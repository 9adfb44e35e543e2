// The server list: the clusters with their game servers and rooms, and the chat service.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/random.h"
#include "protocol/ids/cluster.h"
#include "protocol/ids/room_id.h"
#include "protocol/ids/room_type.h"

namespace Mitosa::Net {

/// Servers of this protocol version and above speak a wire this client does not.
inline constexpr std::int32_t kIncompatibleProtocol = 20;

/// A room of a server. `Cluster`, `ServerId` and `Index` are not in the list: post-processing fills them.
struct RoomConfig {
    std::int32_t RoomId = 0;
    Net::RoomType RoomType = Net::RoomType::FFA;
    std::int32_t Online = 0;
    ClusterEnum Cluster = ClusterEnum::None;
    std::int32_t ServerId = 0;
    /// From 1, in the server's order.
    std::int32_t Index = 0;

    /// Room, cluster and server; the type and the counts are left out.
    bool operator==(const RoomConfig& other) const {
        return RoomId == other.RoomId && Cluster == other.Cluster && ServerId == other.ServerId;
    }
    /// ServerId XOR ((Cluster XOR (RoomId × 397)) × 397), wrapping in 32 bits.
    std::int32_t GetHashCode() const;
    Net::RoomId GetId() const { return {Cluster, ServerId, RoomId, RoomType}; }
};

/// A game server. Absent addresses stay distinct from empty ones.
struct ServerConfig {
    std::vector<RoomConfig> rooms;
    std::int32_t protocol = 0;
    ClusterEnum cluster = ClusterEnum::None;
    std::int32_t id = 0;
    std::optional<std::string> ip;
    /// Preferred over `ip`.
    std::optional<std::string> host;
    std::optional<std::string> webSocket;
    std::optional<std::string> webSocketSecure;
    std::optional<std::string> https;
    std::int32_t port = 0;
    std::int32_t online = 0;
    std::int64_t time = 0;

    /// "ServerEntry(Eu, 5)".
    std::string ToString() const;
    /// Numbers the rooms from 1 and gives them the server's cluster and id.
    void PostProcess();
};

/// The servers of one cluster, in the order of the list.
struct ClusterConfig {
    std::vector<std::pair<std::int32_t, ServerConfig>> servers;
    ClusterEnum cluster = ClusterEnum::None;
    /// The players of its compatible servers, in 64 bits so that no sum wraps.
    std::int64_t clusterOnline = 0;

    /// Takes the cluster's key, sums the players and drops the servers of an incompatible protocol with a warning.
    void PostProcess(ClusterEnum key);
    /// The server with that id, else a random one; nothing when the cluster is empty.
    const ServerConfig* GetServer(std::int32_t id, Random& random) const;
    const ServerConfig* GetRandomServer(Random& random) const;
    /// The rooms of every server, servers and rooms in order.
    std::vector<RoomConfig> GetRooms() const;
    /// "ClusterConfig(Eu, 2, 150)".
    std::string ToString() const;
};

/// The chat service.
struct ChatConfig {
    std::optional<std::string> Uri;
    std::optional<std::string> SecureUri;
    /// Cluster names separated by ",".
    std::string RoomsText;

    /// The clusters of `RoomsText`, split at every "," with nothing trimmed; an unknown piece is logged and gives
    /// None. Worked out on first use.
    const std::vector<ClusterEnum>& Rooms() const;

private:
    mutable std::optional<std::vector<ClusterEnum>> _rooms;
};

struct ServerListConfig {
    std::optional<std::string> ErrorMessage;
    /// Present only on an error; "100" means the client is outdated.
    std::optional<std::string> ErrorCode;
    std::vector<std::pair<ClusterEnum, ClusterConfig>> Clusters;
    std::optional<ChatConfig> Chat;
    std::optional<std::string> AdsMode;

    const ClusterConfig* FindCluster(ClusterEnum cluster) const;
    /// Post-processes every cluster, in order.
    void PostProcess();
    /// "ServerListConfig [clusters: 3, chat: ChatConfig,  ads: none]".
    std::string ToString() const;
};

/// Reads the list from JSON text. Unknown members are ignored and missing ones keep their defaults; an enum value
/// that cannot be read is 0. Anything else that does not fit its member, an unknown cluster or a key that comes
/// twice gives the reason instead. Post-processing is left to the caller.
std::variant<ServerListConfig, std::string> ReadServerList(std::string_view text);

}  // namespace Mitosa::Net
