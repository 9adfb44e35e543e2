/*
 * Checks the network node and its packet processors from the outside: packets go in through the
 * fake connection's hooks, and the results are read from the shared models, the recorded sends and
 * the log. The usual order is settings, Launch, Connect, then packets. Time passes only through
 * Wait and SetNodeActive, so the ping interval and the join timeout can be tested just below and
 * just above their limits. Several tests build on state left by their earlier steps, so the order
 * of the deliveries matters.
 */
#include <gtest/gtest.h>

#include "dispatch_fixture.h"
#include "engine/base/frame_time.h"
#include "net/processors/login_processors.h"
#include "protocol/packets/in/profile_packets.h"
#include "protocol/packets/out/login_requests.h"
#include "support/log_watch.h"

// A named namespace: the log names the test's own packet kind by its full name.
namespace Mitosa::Net::Testing::DispatchTest {

/// A kind that no processor is registered for.
class StrayPacket final : public PacketOf<0x07, 0x01> {};

class Dispatch : public DispatchFixture {};

TEST_F(Dispatch, EveryKindHasOneProcessorAndASecondRegistrationIsRefused) {
    // Every incoming kind but the friend request, which the screens' layer answers through its popup.
    EXPECT_EQ(BasePacketProcessor::RegisteredProcessorsTypes().size(), 24u);
    ::Mitosa::Testing::ExpectLog("BaseProcessor for packet type 'Mitosa::Net::KeyPacket' is already registered!");
    // The fixture's constructor has already registered this kind, so the call is a duplicate: it
    // is logged and the count stays the same.
    BasePacketProcessor::RegisterProcessor<KeyPacket, KeyPacketProcessor>();
    EXPECT_EQ(BasePacketProcessor::RegisteredProcessorsTypes().size(), 24u);
}

TEST_F(Dispatch, AnUnknownKindIsLoggedAndAFailingProcessorStopsOnlyItsPacket) {
    Launch();
    ::Mitosa::Testing::ExpectLog("Can't process packet 'Mitosa::Net::Testing::DispatchTest::StrayPacket'");
    Deliver(StrayPacket());

    PlayerConnectedPacket player;
    player.id = 4;
    Deliver(player);
    ::Mitosa::Testing::ExpectLog("Player 4 is already in the room");
    player.name = "again";
    // The same id with a different name. Had the processor written the name before it noticed the
    // duplicate, the stored player would now be called "again".
    Deliver(player);
    ASSERT_EQ(_models.Room.Players.Count(), 1u);
    EXPECT_EQ(_models.Room.Players.At(4)->Name, "") << "nothing of the repeated packet takes effect";
    EXPECT_EQ(_models.Room.PlayersSortedByMass.size(), 1u);
    Deliver(RoomJoinEndPacket());
    EXPECT_TRUE(_models.Room.IsConnected()) << "the packets after a failure are processed";
}

TEST_F(Dispatch, LogsInAndJoinsTheRoomTheServerChose) {
    _models.Storage.Settings.LastRoomType.SetValue(RoomType::Team);
    _models.Storage.Settings.SetAuthCredentials("account-7");
    // Set by hand as the fake never connects. These two values return below as the first parts of
    // the joined room's id.
    _net->Server.cluster = ClusterEnum::Ru;
    _net->Server.id = 2;
    Launch();
    Connect();

    KeyPacket key;
    key.randomInt = 77;
    Deliver(key);
    ASSERT_EQ(_net->SentPackets.size(), 1u);
    // Comparing encoded bytes checks all fields at once, among them the 77 taken from the
    // greeting. EncodePacket returns an optional, and one without a value never equals a frame.
    EXPECT_EQ(_net->SentPackets[0].Frame, EncodePacket(RequestAuthLogin(19, 0, "account-7", 77, -1, RoomType::Team, 0)))
        << "no room chosen: the server picks one of the last type played";
    _net->SentPackets.clear();

    ResponseAuthLoginPacket answer;
    answer.PlayerId = 9;
    Deliver(answer);
    // Logging in only starts the loading; the room counts as connected after the closing packet
    // further down.
    EXPECT_EQ(_models.Room.RoomConnectionState.Value(), Model::RoomConnectionStateEnum::LoadingData);
    EXPECT_EQ(_models.Room.PlayerId.Value(), 9);
    EXPECT_EQ(_models.Account.PlayerId.Value(), 9);
    EXPECT_EQ(_models.InApp.Syncs, 1);
    EXPECT_EQ(::Mitosa::Testing::CountLogged("Player ID: 9"), 1);

    RoomJoinedPacket joined;
    joined.roomId = 4;
    joined.type = 1;
    joined.size = 300;
    Deliver(joined);
    // The cluster and 2 come from the connected server, 4 and the type from the packet, where type
    // 1 stands for Team.
    const RoomId room(ClusterEnum::Ru, 2, 4, RoomType::Team);
    EXPECT_EQ(_models.Room.Size.Value(), 300);
    EXPECT_EQ(_models.Room.ConnectedRoom.Value(), room);
    EXPECT_EQ(_models.Rooms.RoomToConnect, room);
    EXPECT_EQ(_models.Storage.Settings.LastConnectedCluster.Value(), ClusterEnum::Ru);
    EXPECT_FALSE(_models.Room.IsConnected());

    Deliver(RoomJoinEndPacket());
    EXPECT_TRUE(_models.Room.IsConnected());

    // A reconnection asks for the room it was in.
    Deliver(key);
    // The list was cleared after the first greeting, so one entry means that the second greeting
    // caused exactly one request. It differs from the first only in the room: 4 instead of -1.
    ASSERT_EQ(_net->SentPackets.size(), 1u);
    EXPECT_EQ(_net->SentPackets[0].Frame, EncodePacket(RequestAuthLogin(19, 0, "account-7", 77, 4, RoomType::Team, 0)));
}

TEST_F(Dispatch, ARefusedLogInChangesNothingButAnOldClientIsTold) {
    Launch();
    int outdated = 0;
    const auto watch = _models.ServerList.GameVersionOutdated.Subscribe([&] { ++outdated; });
    // The outdated result comes last because the counter is never reset: after 1 has raised it,
    // the expected 0 for the other results could no longer hold.
    for (const std::int32_t result : {5, 2, 1}) {
        ResponseAuthLoginPacket answer;
        answer.Result = result;
        answer.PlayerId = 3;
        if (result == 1) ::Mitosa::Testing::ExpectLog("Wrong version");
        Deliver(answer);
        EXPECT_EQ(outdated, result == 1 ? 1 : 0) << result;
    }
    EXPECT_EQ(_models.Room.RoomConnectionState.Value(), Model::RoomConnectionStateEnum::Disconnected);
    EXPECT_EQ(_models.Room.PlayerId.Value(), -1);
    EXPECT_EQ(_models.InApp.Syncs, 0);
    // One line over all three answers, so not every refusal is reported as unknown.
    EXPECT_EQ(::Mitosa::Testing::CountLogged("Unknown error"), 1);
    // The subscription writes to a local variable, while the model belongs to the fixture and
    // outlives the test body.
    watch.Dispose();
}

TEST_F(Dispatch, PingsEveryTwoSecondsOnlyWhileConnected) {
    Launch();
    Wait(4.0);
    EXPECT_TRUE(_net->SentPackets.empty()) << "not connected: the timer ticks and sends nothing";
    EXPECT_EQ(_models.Network.LastPingSendTime.Value(), 0.0);

    Connect();
    const double connectedAt = FrameTime::Current().Time;
    Wait(1.8);
    EXPECT_TRUE(_net->SentPackets.empty());
    // 18 frames and then 3 more make 2.1 seconds since connecting, so the two-second mark lies
    // within these last three frames.
    Wait(0.3);
    ASSERT_EQ(_net->TakeSentTypes(), (std::vector<std::string>{"OutPing"}));
    const double sentAt = _models.Network.LastPingSendTime.Value();
    EXPECT_GT(sentAt, connectedAt + 1.8);
    EXPECT_LE(sentAt, FrameTime::Current().Time);

    Wait(0.3);
    Deliver(PongPacket());
    // The ping is the time from the recorded send to the handling of the pong. A send at the
    // two-second mark, answered at 2.4, gives about 0.4.
    EXPECT_FLOAT_EQ(_models.Network.Ping.Value(), static_cast<float>(FrameTime::Current().Time - sentAt));
    // From 2.4 to 4.2 seconds after connecting, which takes in only the next mark at 4.0.
    Wait(1.8);
    EXPECT_EQ(_net->TakeSentTypes().size(), 1u);

    _models.Network.SocketState.SetValue(NetState::Disconnected);
    const double lastSent = _models.Network.LastPingSendTime.Value();
    Wait(4.0);
    EXPECT_TRUE(_net->SentPackets.empty());
    EXPECT_EQ(_models.Network.LastPingSendTime.Value(), lastSent);
}

TEST_F(Dispatch, AnInactiveNodeHearsNothingAndEachActivationStartsFresh) {
    Launch();
    Connect();
    EXPECT_EQ(_net->HookCount(), 1u);
    // Two pongs: the smooth ping is the smaller, the larger being left out.
    for (const double wait : {0.2, 0.4}) {
        // Set by hand so that the wait itself becomes the measured ping. Both rounds take 0.6
        // seconds together, too short for the node's own two-second ping to overwrite the time.
        _models.Network.LastPingSendTime.SetValue(FrameTime::Current().Time);
        Wait(wait);
        Deliver(PongPacket());
    }
    EXPECT_NEAR(_models.Network.SmoothPing.Value(), 0.2, 1e-4);

    SetNodeActive(false);
    EXPECT_EQ(_net->HookCount(), 0u);
    _net->SentPackets.clear();
    Wait(4.0);
    EXPECT_TRUE(_net->SentPackets.empty()) << "no pings while inactive";
    // The node would clear the room on this event if it were active, so the absent log line shows
    // that its subscription ended along with the hook.
    _models.Network.OnDisconnected.Execute(DisconnectReason::Timeout);
    EXPECT_EQ(::Mitosa::Testing::CountLogged("clearing"), 0);

    SetNodeActive(true);
    EXPECT_EQ(_net->HookCount(), 1u);
    _models.Network.LastPingSendTime.SetValue(FrameTime::Current().Time);
    Wait(0.5);
    Deliver(PongPacket());
    // Had the samples 0.2 and 0.4 survived the pause, the smooth value would not be zero here.
    EXPECT_EQ(_models.Network.SmoothPing.Value(), 0.0f) << "a fresh processor has only one sample";
}

TEST_F(Dispatch, ALostConnectionEmptiesTheRoom) {
    Launch();
    // Even with no room joined.
    _models.Network.OnDisconnected.Execute(DisconnectReason::Disconnect);
    EXPECT_EQ(_models.Room.ConnectedRoom.Value(), RoomId::Empty);

    _models.Room.PlayerId.SetValue(4);
    _models.Room.ConnectedRoom.SetValue(RoomId(ClusterEnum::Eu, 1, 2, RoomType::FFA));
    Deliver(RoomJoinEndPacket());
    PlayerConnectedPacket player;
    player.id = 4;
    Deliver(player);
    SpawnObjectsPacket spawn;
    // The owner matches the player id set above, which makes the blob one of the player's own
    // cells and so puts the player in play.
    spawn.ObjectsList.push_back({.ObjectId = 10, .OwnerId = 4, .Type = BattleObjectTypeEnum::Blob, .Mass = 20});
    Deliver(spawn);
    // Guards the checks that follow: without something in the room, finding it empty would prove
    // nothing.
    ASSERT_TRUE(_models.Room.IsPlaying());

    _models.Network.OnDisconnected.Execute(DisconnectReason::Timeout);
    EXPECT_EQ(_models.Room.ConnectedRoom.Value(), RoomId::Empty);
    EXPECT_EQ(_models.Room.RoomConnectionState.Value(), Model::RoomConnectionStateEnum::Disconnected);
    EXPECT_EQ(_models.Room.Players.Count(), 0u);
    EXPECT_EQ(_models.Room.Objects.Count(), 0u);
    EXPECT_EQ(_models.Room.PlayerCells.Count(), 0u);
    EXPECT_FALSE(_models.Room.IsPlaying());
    EXPECT_EQ(_models.Room.PlayerId.Value(), -1);
}

TEST_F(Dispatch, AConnectionThatBringsNoRoomIsLeftForAFreshLogIn) {
    ::Mitosa::Testing::ExpectLog("No room was joined within");
    Launch();
    using Model::RoomConnectionStateEnum;
    // Goes through Disconnected so that Connected is a real change. OnDisconnected is not fired,
    // so nothing else clears the room state and it is set back by hand.
    const auto reconnect = [&] {
        _models.Room.RoomConnectionState.SetValue(RoomConnectionStateEnum::Disconnected);
        _models.Network.SocketState.SetValue(NetState::Disconnected);
        Connect();
    };
    // A room that ends its data in time is kept; each connection gets the whole time again.
    Connect();
    Wait(NetworkNode::kJoinTimeout - 1.0);
    _models.Room.RoomConnectionState.SetValue(RoomConnectionStateEnum::LoadingData);
    Deliver(RoomJoinEndPacket());
    Wait(NetworkNode::kJoinTimeout);
    reconnect();
    // Far more than one timeout has passed since the first connection, but only the timeout less
    // one second since this one.
    Wait(NetworkNode::kJoinTimeout - 1.0);
    EXPECT_EQ(_net->Disconnects, 0);

    // One whose log-in or closing packet was lost is closed once.
    Wait(2.0);
    EXPECT_EQ(_net->Disconnects, 1);
    // The fake only counts the call and leaves the socket state at Connected, so a timer that kept
    // repeating would show up here.
    Wait(NetworkNode::kJoinTimeout * 2.0);
    EXPECT_EQ(_net->Disconnects, 1);

    // Not when the server has said that the client is too old, nor when the node is off.
    reconnect();
    ResponseAuthLoginPacket outdated;
    outdated.Result = 1;
    ::Mitosa::Testing::ExpectLog("Wrong version");
    Deliver(outdated);
    Wait(NetworkNode::kJoinTimeout * 2.0);
    reconnect();
    SetNodeActive(false);
    Wait(NetworkNode::kJoinTimeout * 2.0);
    EXPECT_EQ(_net->Disconnects, 1);
}

}  // namespace Mitosa::Net::Testing::DispatchTest
