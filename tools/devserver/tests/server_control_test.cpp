// The server driven from outside: a board that moves only when told, and clients moved between rooms.
#include <gtest/gtest.h>

#include <chrono>

#include "devserver/dev_server.h"
#include "protocol/packets/in/login_packets.h"
#include "protocol/packets/in/room_packets.h"
#include "protocol/packets/out/login_requests.h"
#include "raw_client.h"

namespace Mitosa::DevServer {
namespace {

using namespace std::chrono_literals;
using Testing::RawClient;

constexpr std::int32_t kProtocol = 19;

/// Logs in to the first room and reads up to the end of its data.
std::unique_ptr<RawClient> LogIn(DevServer& server) {
    auto client = std::make_unique<RawClient>(server.GamePort());
    const auto key = client->WaitFor<Net::KeyPacket>();
    if (!key) return nullptr;
    client->Send(Net::RequestAuthLogin(kProtocol, 1, "device-1", key->randomInt, 1, Net::RoomType::FFA, 0));
    if (!client->WaitFor<Net::RoomJoinEndPacket>()) return nullptr;
    return client;
}

TEST(ServerControlTest, ABoardSteppedByHandMovesOnlyWhenAdvanced) {
    DevServer server({.Seed = 3, .Bots = 4, .SteppedByHand = true});
    server.Start();
    const auto client = LogIn(server);
    ASSERT_TRUE(client);
    // The bots would move at once on the machine's clock.
    EXPECT_FALSE(client->WaitFor<Net::MoveObjectsPacket>(300ms));
    // Less than a step moves nothing; the rest of it, together, makes one.
    ASSERT_TRUE(server.Advance(0.03));
    EXPECT_FALSE(client->WaitFor<Net::MoveObjectsPacket>(200ms));
    ASSERT_TRUE(server.Advance(0.03));
    EXPECT_TRUE(client->WaitFor<Net::MoveObjectsPacket>());
    server.Stop();
    EXPECT_FALSE(server.Advance(0.05));
}

TEST(ServerControlTest, SwitchingRoomsTellsEachClientThatTheOldRoomIsGoneAndSendsTheNext) {
    DevServer server({.Seed = 3, .Bots = 1});
    server.Start();
    const auto client = LogIn(server);
    ASSERT_TRUE(client);
    for (const std::int32_t next : {2, 3, 1}) {
        server.SwitchRooms();
        // The old room's bot leaves before the new room begins.
        EXPECT_TRUE(client->WaitFor<Net::PlayerDisconnectedPacket>());
        const auto joined = client->WaitFor<Net::RoomJoinedPacket>();
        ASSERT_TRUE(joined);
        EXPECT_EQ(joined->roomId, next);
        EXPECT_TRUE(client->WaitFor<Net::RoomJoinEndPacket>());
    }
}

}  // namespace
}  // namespace Mitosa::DevServer
