/*
 * Exercises the observable models behind a battle, the room list and the screen block without any
 * network or engine. Values are set directly, and subscribers collect what the models announce so
 * that both content and order can be compared. The room list test publishes two server lists in
 * turn and follows the differences between them. Local subscriptions are disposed before the
 * variables they capture go out of scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/room/game_model.h"
#include "model/room/room_list_model.h"
#include "model/room/room_model.h"
#include "model/room/screen_block_model.h"
#include "model/room/server_list_model.h"

namespace Mitosa::Model {
namespace {

TEST(GameModel, EnteringABattleZeroesTheMassesOnceAndMaxMassOnlyGrows) {
    GameModel game;
    EXPECT_FALSE(game.IsPlaying().Value());
    game.CurrentMass.SetValue(40);
    game.CurrentMass.SetValue(25);
    EXPECT_EQ(game.MaxMass.Value(), 40);

    std::vector<std::int32_t> maxima;
    // Subscribing delivers the current value at once, which is why the expected list starts with
    // 40. Entering battle adds 0 and the mass of 10 adds 10, while the later 5 is below the
    // maximum and adds nothing.
    DisposableHandle watch = game.MaxMass.Subscribe([&](std::int32_t value) { maxima.push_back(value); });
    game.GameState.SetValue(GameStateEnum::BattleSession);
    EXPECT_TRUE(game.IsPlaying().Value());
    EXPECT_EQ(game.CurrentMass.Value(), 0);
    game.CurrentMass.SetValue(10);
    game.GameState.SetValue(GameStateEnum::BattleSession);  // no change of phase: nothing is reset
    EXPECT_EQ(game.CurrentMass.Value(), 10);
    game.CurrentMass.SetValue(5);
    EXPECT_EQ(maxima, (std::vector<std::int32_t>{40, 0, 10}));
    game.GameState.SetValue(GameStateEnum::Spectator);
    EXPECT_FALSE(game.IsPlaying().Value());
    watch.Dispose();
}

Net::RoomConfig Room(Net::ClusterEnum cluster, std::int32_t server, std::int32_t id, std::int32_t index,
                     std::int32_t online) {
    // Fields not set here keep their defaults. The type is fixed to FFA, so a lookup by room id
    // has to use FFA as well.
    Net::RoomConfig room;
    room.Cluster = cluster;
    room.ServerId = server;
    room.RoomId = id;
    room.Index = index;
    room.Online = online;
    room.RoomType = Net::RoomType::FFA;
    return room;
}

std::shared_ptr<const Net::ServerListConfig> List(std::vector<Net::RoomConfig> rooms) {
    auto list = std::make_shared<Net::ServerListConfig>();
    Net::ClusterConfig cluster;
    Net::ServerConfig server;
    server.rooms = std::move(rooms);
    // The rooms are filed under server 3 of the Eu cluster, so callers pass the same cluster and
    // server in each room.
    cluster.servers.emplace_back(3, server);
    list->Clusters.emplace_back(Net::ClusterEnum::Eu, cluster);
    return list;
}

TEST(RoomListModel, EachListRemovesRoomsItLostBeforeSettingTheOthers) {
    ServerListModel servers;
    // Follows the given property, so the server model is declared first and outlives it. Without a
    // list yet, there are no rooms.
    RoomListModel rooms(servers.ServerList);
    EXPECT_EQ(rooms.Rooms.Count(), 0U);
    servers.ServerList.SetValue(
        List({Room(Net::ClusterEnum::Eu, 3, 10, 1, 5), Room(Net::ClusterEnum::Eu, 3, 11, 2, 7)}));
    ASSERT_EQ(rooms.Rooms.Count(), 2U);

    std::vector<std::string> told;
    std::vector<DisposableHandle> watches;
    // The three subscriptions write to one vector, which keeps the order between removals,
    // replacements and additions visible.
    watches.push_back(rooms.Rooms.ObserveRemove().Subscribe(
        [&](const auto& change) { told.push_back("remove " + change.Value.StringId()); }));
    watches.push_back(rooms.Rooms.ObserveReplace().Subscribe(
        [&](const auto& change) { told.push_back("replace " + change.NewValue.StringId()); }));
    watches.push_back(rooms.Rooms.ObserveAdd().Subscribe(
        [&](const auto& change) { told.push_back("add " + change.Value.StringId()); }));
    // Room 10 is gone, room 11 goes from 7 to 9 players online and room 12 is new. The told ids
    // are made of server and index, so room 10, with index 1, appears as "3:1".
    servers.ServerList.SetValue(
        List({Room(Net::ClusterEnum::Eu, 3, 11, 2, 9), Room(Net::ClusterEnum::Eu, 3, 12, 3, 0)}));
    EXPECT_EQ(told, (std::vector<std::string>{"remove 3:1", "replace 3:2", "add 3:3"}));
    EXPECT_EQ(rooms.Rooms.At(Net::RoomId(Net::ClusterEnum::Eu, 3, 11, Net::RoomType::FFA)).Online, 9);
    for (DisposableHandle& watch : watches) watch.Dispose();

    // Server 12 and index 3 give "12:3"; the room id 4 plays no part in the text.
    const RoomListModel::Entry entry{Net::RoomId(Net::ClusterEnum::Ru, 12, 4, Net::RoomType::Team), 3, 0};
    EXPECT_EQ(entry.StringId(), "12:3");
    EXPECT_EQ(entry.Type(), Net::RoomType::Team);
}

TEST(RoomModel, ClearForgetsTheBattleButKeepsTheRoom) {
    RoomModel room;
    int added = 0;
    DisposableHandle watch = room.Objects.ObserveAdd().Subscribe([&] { ++added; });
    room.Size.SetValue(500);
    // Size and team masses belong to the room and must survive Clear(), which the checks below
    // confirm.
    room.TeamMass = {1, 2, 3};
    room.Clear();
    EXPECT_EQ(added, 0);
    EXPECT_EQ(room.Size.Value(), 500);
    EXPECT_EQ(room.TeamMass[2], 3);
    EXPECT_EQ(room.GetTopPlayer(), nullptr);
    EXPECT_FALSE(room.TeamMate(1)) << "no own player";
    watch.Dispose();

    Net::PlayerConnectedPacket packet;
    packet.id = 1;
    packet.team = 2;
    // Both players are in team 2, yet nobody counts as a team mate until the own id is known.
    // Setting it to 1 below turns player 2 into one.
    room.Players.Add(1, std::make_shared<Player>(packet));
    packet.id = 2;
    room.Players.Add(2, std::make_shared<Player>(packet));
    EXPECT_FALSE(room.TeamMate(2)) << "own id −1";
    room.PlayerId.SetValue(1);
    EXPECT_TRUE(room.TeamMate(2));
    // An id without a player gives the origin rather than failing.
    EXPECT_EQ(room.PlayerCenter(9), Vector3(0.0f, 0.0f, 0.0f));
    room.Player.SetValue(room.Players.At(1));
    EXPECT_TRUE(room.IsPlaying());
    // Drops the own player, resets the own id to -1 and empties the player list, so player 1 is no
    // longer online.
    room.Clear();
    EXPECT_FALSE(room.IsPlaying());
    EXPECT_EQ(room.PlayerId.Value(), -1);
    EXPECT_FALSE(room.IsOnline(1));
}

TEST(ScreenBlockModel, FeedsBlocksAndReleases) {
    ScreenBlockModel block;
    std::vector<std::pair<float, std::string>> fed;
    DisposableHandle watch = block.Feed.Subscribe([&](const auto& request) { fed.push_back(request); });
    block.FeedBlock(5.0f, "Processing");
    // Release travels over the same feed as a block: a time of -1 with an empty text is the signal
    // to lift it.
    block.Release();
    EXPECT_EQ(fed, (std::vector<std::pair<float, std::string>>{{5.0f, "Processing"}, {-1.0f, ""}}));
    watch.Dispose();
}

}  // namespace
}  // namespace Mitosa::Model
