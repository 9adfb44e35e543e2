/*
 * Completes a server list once it has been read and answers lookups on it. Post-processing runs
 * down the tree: the list hands each cluster its key, and the cluster drops incompatible servers,
 * sums the players and has each kept server stamp its rooms. Until then the rooms carry no
 * cluster, server id or index. Pointers returned by the lookups lead into the list's own vectors
 * and hold only until those change.
 */
#include "protocol/server_list/server_list_config.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"

namespace Mitosa::Net {

std::int32_t RoomConfig::GetHashCode() const {
    constexpr std::uint32_t kFactor = 397;
    // Unsigned, because signed overflow is undefined. With Cluster 1, RoomId 2 and ServerId 3: 1
    // XOR 794 is 795, 795 × 397 is 315615, and XOR 3 gives 315612.
    const std::uint32_t inner = static_cast<std::uint32_t>(Cluster) ^ static_cast<std::uint32_t>(RoomId) * kFactor;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ServerId) ^ inner * kFactor);
}

std::string ServerConfig::ToString() const {
    return fmt::format("ServerEntry({}, {})", EnumName(cluster), id);
}

void ServerConfig::PostProcess() {
    std::int32_t index = 0;
    for (RoomConfig& room : rooms) {
        room.Index = ++index;
        room.Cluster = cluster;
        room.ServerId = id;
    }
}

void ClusterConfig::PostProcess(ClusterEnum key) {
    cluster = key;
    std::erase_if(servers, [this](std::pair<std::int32_t, ServerConfig>& entry) {
        ServerConfig& server = entry.second;
        if (server.protocol >= kIncompatibleProtocol) {
            Log::Warning("Incompatible server {} protocol: {}", server.id, server.protocol);
            return true;
        }
        // Only kept servers get here, 19 being the highest protocol that passes. The sum is added
        // to, not reset, so a second pass would count the players twice.
        clusterOnline += server.online;
        server.PostProcess();
        return false;
    });
}

const ServerConfig* ClusterConfig::GetServer(std::int32_t id, Random& random) const {
    for (const auto& [key, server] : servers) {
        // Matches the key from the list, not `server.id`.
        if (key == id) return &server;
    }
    return GetRandomServer(random);
}

const ServerConfig* ClusterConfig::GetRandomServer(Random& random) const {
    const auto* entry = random.Pick(servers);
    return entry ? &entry->second : nullptr;
}

std::vector<RoomConfig> ClusterConfig::GetRooms() const {
    std::vector<RoomConfig> rooms;
    for (const auto& [key, server] : servers) rooms.insert(rooms.end(), server.rooms.begin(), server.rooms.end());
    return rooms;
}

std::string ClusterConfig::ToString() const {
    return fmt::format("ClusterConfig({}, {}, {})", EnumName(cluster), servers.size(), clusterOnline);
}

const std::vector<ClusterEnum>& ChatConfig::Rooms() const {
    // Tells a list not yet split from one already worked out. `RoomsText` must be final before the
    // first call, as later changes are not picked up.
    if (!_rooms) {
        _rooms.emplace();
        for (const std::string& piece : Split(RoomsText, ",")) _rooms->push_back(ClusterEnumExtensions::Parse(piece));
    }
    return *_rooms;
}

const ClusterConfig* ServerListConfig::FindCluster(ClusterEnum cluster) const {
    for (const auto& [key, config] : Clusters) {
        if (key == cluster) return &config;
    }
    return nullptr;
}

void ServerListConfig::PostProcess() {
    for (auto& [key, cluster] : Clusters) cluster.PostProcess(key);
}

std::string ServerListConfig::ToString() const {
    return fmt::format("ServerListConfig [clusters: {}, chat: {},  ads: {}]", Clusters.size(), Chat ? "ChatConfig" : "",
                       AdsMode.value_or(""));
}

}  // namespace Mitosa::Net
