// The server as the client meets it: started in-process on free ports, reached over real sockets, and read back
// through the client's own decoder.
#include <gtest/gtest.h>

#include <variant>

#include "devserver/dev_server.h"
#include "protocol/codec/packet_encoder.h"
#include "protocol/packets/in/login_packets.h"
#include "protocol/packets/in/profile_packets.h"
#include "protocol/packets/in/room_packets.h"
#include "protocol/packets/out/login_requests.h"
#include "protocol/packets/out/room_requests.h"
#include "protocol/server_list/server_list_config.h"
#include "raw_client.h"

namespace Mitosa::DevServer {
namespace {

using Testing::HttpGet;
using Testing::RawClient;

// The version these tests speak, both as the bundle code in the list's address and in the log in.
// Tests of refusal go one below it or raise the server's minimum one above.
constexpr std::int32_t kProtocol = 19;

// Each test gets a server of its own, already started when the test body begins, so accounts and
// rooms do not carry over from one test to another. The level, coins and number of bots set here
// are the numbers that the tests expect back.
class ServerTest : public testing::Test {
protected:
    ServerTest() : Server({.Seed = 7, .Level = 5, .Coins = 250, .Bots = 2}) { Server.Start(); }

    /// Connects, answers the greeting and reads up to the end of the room's data.
    struct Joined {
        std::unique_ptr<RawClient> Client;
        std::int32_t PlayerId = 0;
        std::unique_ptr<Net::MyPlayerInfoPacket> Profile;
        std::unique_ptr<Net::RoomJoinedPacket> Room;
        int PlayersInPlay = 0;
        int Objects = 0;
        std::string Announcement;
    };

    // Takes the steps in the order the server needs: the greeting, the log in that repeats the
    // greeting's number, the answer, then the room's data. It returns a value, where a fatal
    // assertion cannot be used, so it throws instead, and the test framework reports that as a
    // failure. A room of -1 leaves the choice to the type.
    Joined LogIn(std::string account, std::int32_t roomId = -1, Net::RoomType type = Net::RoomType::FFA) {
        Joined joined;
        joined.Client = std::make_unique<RawClient>(Server.GamePort());
        const auto key = joined.Client->WaitFor<Net::KeyPacket>();
        if (!key) throw std::runtime_error("no greeting");
        joined.Client->Send(Net::RequestAuthLogin(kProtocol, 1, std::move(account), key->randomInt, roomId, type, 0));
        const auto answer = joined.Client->WaitFor<Net::ResponseAuthLoginPacket>();
        if (!answer || answer->Result != Net::ResponseAuthLoginPacket::RESULT_OK) throw std::runtime_error("refused");
        joined.PlayerId = answer->PlayerId;
        // All kinds are sorted in one loop, because WaitFor throws away whatever it passes over
        // and so would lose the packets that come before the one it was asked for.
        while (auto packet = joined.Client->Next()) {
            if (dynamic_cast<Net::MyPlayerInfoPacket*>(packet.get())) {
                // The cast is checked first; then ownership goes from the packet to the profile
                // without a copy.
                joined.Profile.reset(static_cast<Net::MyPlayerInfoPacket*>(packet.release()));
            } else if (dynamic_cast<Net::RoomJoinedPacket*>(packet.get())) {
                joined.Room.reset(static_cast<Net::RoomJoinedPacket*>(packet.release()));
            } else if (dynamic_cast<Net::PlayerConnectedPacket*>(packet.get())) {
                ++joined.PlayersInPlay;
            } else if (auto* spawn = dynamic_cast<Net::SpawnObjectsPacket*>(packet.get())) {
                // One packet carries many objects, so the entries are counted and not the packets.
                joined.Objects += static_cast<int>(spawn->ObjectsList.size());
            } else if (auto* message = dynamic_cast<Net::SendMessagePacket*>(packet.get())) {
                joined.Announcement = message->msg;
            } else if (dynamic_cast<Net::RoomJoinEndPacket*>(packet.get())) {
                // This packet closes the room's data, so the counts are complete here. If the
                // connection ends or goes quiet before it, the loop runs out and the log in fails.
                return joined;
            }
        }
        throw std::runtime_error("the room's data did not end");
    }

    DevServer Server;
};

TEST_F(ServerTest, ServesTheServerListThatTheClientReads) {
    const std::string answer =
        HttpGet(Server.HttpPort(), "/serverlist.php?bundleCode=19&platform=Linux&version=1.0.0&buildNumber=1");
    ASSERT_TRUE(answer.starts_with("HTTP/1.1 200 OK")) << answer;
    // The result holds either the list or a text saying why it could not be read. The text is
    // asked for only if the check below it fails.
    auto read = Net::ReadServerList(Testing::BodyOf(answer));
    ASSERT_TRUE(std::holds_alternative<Net::ServerListConfig>(read)) << std::get<std::string>(read);
    Net::ServerListConfig& list = std::get<Net::ServerListConfig>(read);
    list.PostProcess();
    const Net::ClusterConfig* eu = list.FindCluster(Net::ClusterEnum::Eu);
    ASSERT_NE(eu, nullptr);
    // A cluster holds its servers as pairs, with the settings in the second half.
    ASSERT_EQ(eu->servers.size(), 1u);
    const Net::ServerConfig& server = eu->servers.front().second;
    EXPECT_EQ(server.host, "127.0.0.1");
    // The ports are free ones picked at the start, so the list has to name the one that the game
    // is really listening on.
    EXPECT_EQ(server.port, Server.GamePort());
    ASSERT_EQ(server.rooms.size(), 3u);
    EXPECT_EQ(server.rooms[0].RoomType, Net::RoomType::FFA);
    EXPECT_EQ(server.rooms[1].RoomType, Net::RoomType::Team);
    EXPECT_EQ(server.rooms[2].RoomType, Net::RoomType::Fast);
    EXPECT_EQ(server.rooms[0].Cluster, Net::ClusterEnum::Eu);
    EXPECT_EQ(Server.ServerListUrl(), fmt::format("http://127.0.0.1:{}/", Server.HttpPort()));
}

TEST_F(ServerTest, TellsAnOutdatedClientAndRefusesOtherRequests) {
    const auto outdated =
        Net::ReadServerList(Testing::BodyOf(HttpGet(Server.HttpPort(), "/serverlist.php?bundleCode=18")));
    // An outdated client still gets a list that can be read; the refusal is in its error code, not
    // in a failed request.
    ASSERT_TRUE(std::holds_alternative<Net::ServerListConfig>(outdated));
    EXPECT_EQ(std::get<Net::ServerListConfig>(outdated).ErrorCode, "100");

    EXPECT_TRUE(HttpGet(Server.HttpPort(), "/other.php").starts_with("HTTP/1.1 404"));
}

TEST_F(ServerTest, LogsInAndSendsTheRoomAndTheProfile) {
    // Neither a room nor a type is named, so the defaults apply: any room of the type FFA, which
    // is room 1.
    const Joined joined = LogIn("device-1");
    EXPECT_GT(joined.PlayerId, 0);
    ASSERT_TRUE(joined.Profile);
    EXPECT_EQ(joined.Profile->Level, 5);
    EXPECT_EQ(joined.Profile->Coins, 250);
    ASSERT_TRUE(joined.Room);
    EXPECT_EQ(joined.Room->roomId, 1);
    EXPECT_EQ(joined.Room->type, 0);
    EXPECT_EQ(joined.Room->size, 300);
    EXPECT_EQ(joined.PlayersInPlay, 2);  // the bots
    EXPECT_GT(joined.Objects, 600);      // the food, viruses and the bots' cells
    EXPECT_EQ(joined.Announcement, "Welcome to room 1 of the local server");
}

TEST_F(ServerTest, JoinsTheRoomOfTheAskedType) {
    const Joined team = LogIn("device-2", -1, Net::RoomType::Team);
    EXPECT_EQ(team.Room->type, 1);
    // The room asked for by number wins over the type: FFA is asked for along with room 3, and
    // room 3 is what comes.
    const Joined fast = LogIn("device-3", 3, Net::RoomType::FFA);
    EXPECT_EQ(fast.Room->roomId, 3);
    EXPECT_EQ(fast.Room->type, 3);
}

TEST_F(ServerTest, AnswersPingsBeforeAndAfterTheLogIn) {
    // This client stops at the greeting and never logs in, so the ping has to be answered without
    // a player behind it.
    RawClient client(Server.GamePort());
    ASSERT_TRUE(client.WaitFor<Net::KeyPacket>());
    client.Send(Net::OutPing());
    EXPECT_TRUE(client.WaitFor<Net::PongPacket>());

    const Joined joined = LogIn("device-4");
    joined.Client->Send(Net::OutPing());
    EXPECT_TRUE(joined.Client->WaitFor<Net::PongPacket>());
}

TEST_F(ServerTest, RefusesAnOldProtocol) {
    RawClient client(Server.GamePort());
    const auto key = client.WaitFor<Net::KeyPacket>();
    ASSERT_TRUE(key);
    // Everything but the version is in order, the greeting's number included, so the version alone
    // can be the cause of the refusal.
    client.Send(Net::RequestAuthLogin(kProtocol - 1, 1, "old", key->randomInt, -1, Net::RoomType::FFA, 0));
    const auto answer = client.WaitFor<Net::ResponseAuthLoginPacket>();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Result, Net::ResponseAuthLoginPacket::RESULT_WRONG_VERSION);
}

TEST(ServerOptionsTest, ARaisedMinimumProtocolOutdatesTodaysClientInTheListAndAtTheLogIn) {
    // The client stays at 19 while the server now asks for 20. Both doors have to apply the same
    // minimum, so the list and the log in are tried one after the other.
    DevServer server({.Bots = 0, .MinimumProtocol = kProtocol + 1});
    server.Start();
    const auto outdated = Net::ReadServerList(
        Testing::BodyOf(HttpGet(server.HttpPort(), fmt::format("/serverlist.php?bundleCode={}", kProtocol))));
    ASSERT_TRUE(std::holds_alternative<Net::ServerListConfig>(outdated));
    EXPECT_EQ(std::get<Net::ServerListConfig>(outdated).ErrorCode, "100");

    RawClient client(server.GamePort());
    const auto key = client.WaitFor<Net::KeyPacket>();
    ASSERT_TRUE(key);
    client.Send(Net::RequestAuthLogin(kProtocol, 1, "today", key->randomInt, -1, Net::RoomType::FFA, 0));
    const auto answer = client.WaitFor<Net::ResponseAuthLoginPacket>();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Result, Net::ResponseAuthLoginPacket::RESULT_WRONG_VERSION);
}

TEST(ServerOptionsTest, TheListCanNameAnotherGamePort) {
    constexpr std::uint16_t kElsewhere = 9;
    DevServer server({.Bots = 0, .ListedGamePort = kElsewhere});
    server.Start();
    auto read = Net::ReadServerList(
        Testing::BodyOf(HttpGet(server.HttpPort(), fmt::format("/serverlist.php?bundleCode={}", kProtocol))));
    ASSERT_TRUE(std::holds_alternative<Net::ServerListConfig>(read));
    Net::ServerListConfig& list = std::get<Net::ServerListConfig>(read);
    list.PostProcess();
    const Net::ClusterConfig* eu = list.FindCluster(Net::ClusterEnum::Eu);
    ASSERT_NE(eu, nullptr);
    ASSERT_EQ(eu->servers.size(), 1u);
    // The option changes only what the list says. The server goes on listening on its own port,
    // which the last check shows to be a different one.
    EXPECT_EQ(eu->servers.front().second.port, kElsewhere);
    EXPECT_NE(server.GamePort(), kElsewhere);
}

TEST_F(ServerTest, ReadsAStreamThatArrivesOneByteAtATime) {
    RawClient client(Server.GamePort());
    const auto key = client.WaitFor<Net::KeyPacket>();
    ASSERT_TRUE(key);
    // Encoded by hand here, since Send would write the frame in one piece.
    const auto login =
        Net::EncodePacket(Net::RequestAuthLogin(kProtocol, 1, "slow", key->randomInt, -1, Net::RoomType::FFA, 0));
    ASSERT_TRUE(login);
    // Even the two bytes of length arrive apart, so the server has to keep what it has until the
    // frame is whole. RawClient turns on no_delay, so the small writes are not held back to be
    // joined.
    for (const std::uint8_t byte : *login) client.SendBytes(std::span(&byte, 1));
    const auto answer = client.WaitFor<Net::ResponseAuthLoginPacket>();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Result, Net::ResponseAuthLoginPacket::RESULT_OK);
}

TEST_F(ServerTest, PutsAPlayerIntoPlayAndMovesItsCell) {
    const Joined joined = LogIn("device-5");
    joined.Client->Send(Net::RequestPlay("Tester", Net::PlayerSkinEnum::Saw, 1, {10, 200, 30, 255}));
    std::unique_ptr<Net::PlayerConnectedPacket> me;
    // Others may be announced too, so packets about them are passed over. If none comes in time
    // the loop ends with me still null, and the assertion after it fails.
    while (auto connected = joined.Client->WaitFor<Net::PlayerConnectedPacket>()) {
        if (connected->id == joined.PlayerId) {
            me = std::move(connected);
            break;
        }
    }
    ASSERT_TRUE(me);
    EXPECT_EQ(me->name, "Tester");
    EXPECT_EQ(me->level, 5);

    std::int32_t cellId = 0;
    // The player's cell may come in any of the spawn packets, mixed with other objects, so it is
    // known by its owner and its type. Its id is kept to find it in the move reports.
    while (auto spawn = joined.Client->WaitFor<Net::SpawnObjectsPacket>()) {
        for (const auto& entry : spawn->ObjectsList) {
            if (entry.OwnerId == joined.PlayerId && entry.Type == Net::BattleObjectTypeEnum::Blob) {
                cellId = entry.ObjectId;
                EXPECT_EQ(entry.SkinId, static_cast<std::uint8_t>(Net::PlayerSkinEnum::Saw));
                EXPECT_EQ(entry.Color, (Color32{10, 200, 30, 255}));
            }
        }
        // Leaves the outer loop only after the whole packet has been looked through.
        if (cellId != 0) break;
    }
    ASSERT_NE(cellId, 0);

    joined.Client->Send(Net::RequestMovePacket({140.0f, 140.0f}, 1.0f));
    // The cell heads for the corner: a report shows it moving with a positive velocity on both axes.
    bool moving = false;
    // The first reports may still show the cell at rest or cover other objects only, so they are
    // read until one fits. The assertion inside ends the test when no more reports come.
    while (!moving) {
        const auto move = joined.Client->WaitFor<Net::MoveObjectsPacket>();
        ASSERT_TRUE(move);
        for (const auto& entry : move->ObjectsList) {
            if (entry.Id == cellId && entry.Velocity.x > 0.0f && entry.Velocity.y > 0.0f) moving = true;
        }
    }
}

TEST_F(ServerTest, APlayerWhoseConnectionEndsLeavesTheRoomOfTheOthers) {
    Joined leaving = LogIn("device-6");
    const Joined staying = LogIn("device-7");
    // Only a player in play is announced to the others, so this one has to enter before its
    // leaving can be seen.
    leaving.Client->Send(Net::RequestPlay("Gone", Net::PlayerSkinEnum::Default, 0, {200, 200, 200, 255}));
    bool seen = false;
    // Waits until the other client has seen the player enter, so that the disconnection looked for
    // later is sure to be about someone it knew.
    while (!seen) {
        const auto connected = staying.Client->WaitFor<Net::PlayerConnectedPacket>();
        ASSERT_TRUE(connected);
        seen = connected->id == leaving.PlayerId;
    }
    // Destroying the client closes its socket without any word of parting, as when a program is
    // killed.
    leaving.Client.reset();
    bool left = false;
    while (!left) {
        const auto disconnected = staying.Client->WaitFor<Net::PlayerDisconnectedPacket>();
        ASSERT_TRUE(disconnected);
        left = disconnected->id == leaving.PlayerId;
    }

    // Stopping the server ends the connections that are left.
    Server.Stop();
    // Packets that had already arrived are handed out first, and null comes after them.
    while (staying.Client->Next()) {
    }
}

TEST_F(ServerTest, OutlastsAHundredClientsThatComeAndGo) {
    for (int i = 0; i < 100; ++i) {
        // Every tenth client, ten in all, logs in fully and is dropped as soon as LogIn returns.
        // The other ninety leave after the greeting, so connections end both with and without a
        // player in a room.
        if (i % 10 == 0) {
            LogIn(fmt::format("passing-{}", i));
            continue;
        }
        RawClient client(Server.GamePort());
        ASSERT_TRUE(client.WaitFor<Net::KeyPacket>());
    }
    // The server has to be more than still running: a new client must get the whole room and an
    // answer to its ping.
    const Joined last = LogIn("last");
    last.Client->Send(Net::OutPing());
    EXPECT_TRUE(last.Client->WaitFor<Net::PongPacket>());
}

}  // namespace
}  // namespace Mitosa::DevServer
