/*
 * Reads server lists from JSON text and checks the resulting configuration, its post-processing
 * and the reasons given for text that does not fit. ReadServerList returns either a
 * ServerListConfig or an error text, and the two helpers each unwrap one side of that. Reading
 * alone keeps every server; PostProcess then drops incompatible ones, sums the players and numbers
 * the rooms, so indexes into the server list differ before and after it.
 */
#include "protocol/server_list/server_list_config.h"

#include <gtest/gtest.h>

#include "support/log_watch.h"

namespace Mitosa::Net {
namespace {

// A failure is recorded without stopping the test, and an empty list is returned, so callers check
// sizes with ASSERT before they index.
ServerListConfig Read(std::string_view text) {
    auto result = ReadServerList(text);
    if (auto* error = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << *error;
        return {};
    }
    return std::get<ServerListConfig>(std::move(result));
}

// Returns "read" when the text was accepted, which matches none of the expected error fragments
// and so fails the case.
std::string Error(std::string_view text) {
    auto result = ReadServerList(text);
    return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : "read";
}

// Server 5 stands under "EU" but names cluster 3, server 6 has a newer protocol than its
// neighbours, and the two counts of 2000000000 overflow a signed 32-bit sum. Upper and lower case
// keys, a port given as text and an unknown field are there to be accepted.
constexpr std::string_view kList = R"({
  "ads": "none",
  "clusters": {
    "EU": {"servers": {
      "5": {"server_id": 5, "protocol": 19, "cluster": 3, "host": "game.example", "port": 7000, "online": 2000000000,
            "time": 1700000000000, "rooms": [{"id": 1, "type": "Team", "online": 4}, {"id": 2, "type": 3}]},
      "6": {"server_id": 6, "protocol": 20, "cluster": 1, "online": 7},
      "8": {"server_id": 8, "protocol": 18, "cluster": "Unknown", "ip": "10.0.0.1", "port": "7001",
            "online": 2000000000, "extra": [1, 2]}
    }},
    "ru": {}
  },
  "chat": {"uri": "ws://chat", "rooms": "eu,,RU"}
})";

TEST(ServerList, ReadsTheClustersServersRoomsAndChat) {
    const ServerListConfig list = Read(kList);
    EXPECT_FALSE(list.ErrorCode);
    EXPECT_EQ(list.AdsMode, "none");
    ASSERT_EQ(list.Clusters.size(), 2u);
    EXPECT_EQ(list.Clusters[0].first, ClusterEnum::Eu);
    EXPECT_EQ(list.Clusters[1].first, ClusterEnum::Ru);
    EXPECT_TRUE(list.Clusters[1].second.servers.empty()) << "a cluster without servers is empty, not an error";

    const ServerConfig& server = list.Clusters[0].second.servers[0].second;
    EXPECT_EQ(server.id, 5);
    EXPECT_EQ(server.cluster, ClusterEnum::Ru);
    EXPECT_EQ(server.host, "game.example");
    EXPECT_FALSE(server.ip) << "absent stays distinct from empty";
    EXPECT_EQ(server.time, 1700000000000);
    ASSERT_EQ(server.rooms.size(), 2u);
    EXPECT_EQ(server.rooms[0].RoomType, RoomType::Team);
    EXPECT_EQ(server.rooms[1].RoomType, RoomType::Fast);
    // Server 6 is still in the list at this point, which puts server 8 at index 2.
    const ServerConfig& other = list.Clusters[0].second.servers[2].second;
    EXPECT_EQ(other.cluster, ClusterEnum::None) << "an unknown name reads as 0";
    EXPECT_EQ(other.port, 7001);

    ASSERT_TRUE(list.Chat);
    EXPECT_EQ(list.Chat->Uri, "ws://chat");
    // The logs are expected before Rooms() is called, as that call splits the text. Names it
    // cannot match, the empty one included, stay in the result as None, so "eu,,RU" gives three
    // entries.
    Mitosa::Testing::ExpectLog("Unknown cluster: ");
    Mitosa::Testing::ExpectLog("Unknown cluster: RU");
    EXPECT_EQ(list.Chat->Rooms(), (std::vector<ClusterEnum>{ClusterEnum::Eu, ClusterEnum::None, ClusterEnum::None}));
}

TEST(ServerList, PostProcessingDropsNewerProtocolsAndNumbersTheRooms) {
    Mitosa::Testing::ExpectLog("Incompatible server 6 protocol: 20");
    ServerListConfig list = Read(kList);
    list.PostProcess();
    const ClusterConfig& eu = *list.FindCluster(ClusterEnum::Eu);
    ASSERT_EQ(eu.servers.size(), 2u);
    EXPECT_EQ(eu.servers[1].first, 8);
    EXPECT_EQ(eu.cluster, ClusterEnum::Eu);
    // Only the servers that were kept count: 2000000000 + 2000000000, without the 7 players of
    // server 6.
    EXPECT_EQ(eu.clusterOnline, 4000000000) << "the sum does not wrap";

    const std::vector<RoomConfig> rooms = eu.GetRooms();
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[1].Index, 2);
    // A room takes its server's cluster, not the key the server stands under.
    EXPECT_EQ(rooms[1].GetId(), RoomId(ClusterEnum::Ru, 5, 2, RoomType::Fast));
    EXPECT_EQ(eu.ToString(), "ClusterConfig(Eu, 2, 4000000000)");
    EXPECT_EQ(eu.servers[0].second.ToString(), "ServerEntry(Ru, 5)");
    EXPECT_EQ(list.ToString(), "ServerListConfig [clusters: 2, chat: ChatConfig,  ads: none]");

    Random random(1);
    EXPECT_EQ(eu.GetServer(8, random)->id, 8);
    // An unknown id falls back to some server of the cluster instead of null. The test does not
    // name which, so it does not depend on the seed.
    EXPECT_NE(eu.GetServer(99, random), nullptr);
    EXPECT_EQ(list.FindCluster(ClusterEnum::Ru)->GetRandomServer(random), nullptr);
}

TEST(ServerList, RoomEqualityIsRoomClusterAndServer) {
    const RoomConfig a{1, RoomType::Team, 4, ClusterEnum::Eu, 5, 1};
    const RoomConfig b{1, RoomType::FFA, 9, ClusterEnum::Eu, 5, 2};
    EXPECT_EQ(a, b);
    // 1 ^ 397 = 396, times 397 is 157212, and 5 ^ 157212 = 157209.
    EXPECT_EQ(a.GetHashCode(), 5 ^ ((1 ^ (1 * 397)) * 397));
}

TEST(ServerList, AnErrorReplyKeepsItsCodeAsText) {
    const ServerListConfig list = Read(R"({"error_code": 100, "error_msg": "Update"})");
    EXPECT_EQ(list.ErrorCode, "100");
    EXPECT_EQ(list.ErrorMessage, "Update");
    EXPECT_TRUE(list.Clusters.empty());
}

TEST(ServerList, ValuesThatDoNotFitAreReasonsNotCrashes) {
    struct Case {
        std::string_view Json;
        std::string Error;
    };
    for (const Case& c : {
             Case{"[1]", "The server list does not fit: 'the server list' is not an object"},
             Case{"{", "The server list is not JSON"},
             Case{R"({"clusters": {"us": {}}})", "the unknown cluster 'us'"},
             Case{R"({"clusters": {"eu": {}, "EU": {}}})", "holds the cluster 'EU' twice"},
             Case{R"({"clusters": {"eu": {"servers": {"x": {}}}}})", "the key 'x', which is no server id"},
             Case{R"({"clusters": {"eu": {"servers": {"1": {}, "01": {}}}}})", "holds the server 1 twice"},
             Case{R"({"clusters": {"eu": {"servers": {"1": {"port": 1.5}}}}})", "'clusters.eu.servers.1.port'"},
             Case{R"({"clusters": {"eu": {"servers": {"1": {"online": 3000000000}}}}})", "online' is not a whole"},
             Case{R"({"clusters": {"eu": {"servers": {"1": {"rooms": {}}}}}})", "rooms' is not an array"},
             Case{R"({"clusters": {"eu": {"servers": {"1": {"host": []}}}}})", "host' is not a text"},
             Case{R"({"chat": 5})", "'chat' is not an object"},
         }) {
        // Only a fragment of the message is searched for, so the wording around it may change.
        EXPECT_NE(Error(c.Json).find(c.Error), std::string::npos) << c.Json << ": " << Error(c.Json);
    }
}

}  // namespace
}  // namespace Mitosa::Net
