/*
 * Drives a UIChatSocket through fake connections that the tests open, feed and fail by hand. The
 * fixture hands the socket a connection factory and turns its connects, disconnects, permission
 * changes and requests into strings in one ordered list, which tests compare whole to catch a
 * missing, doubled or misplaced event. Outgoing frames are read back from the fake connection, and
 * incoming lines from the socket's message list. A dropped connection is freed by a later engine
 * step, so the tests about freeing move the virtual clock on by hand.
 */
#include "screens/chat/ui_chat_socket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat_fake_connections.h"
#include "engine/scene/engine.h"
#include "support/log_watch.h"

namespace Mitosa::Screens::Testing {
namespace {

using UI::ChatMessageIn;
using UI::UIChatSocket;

// A well-formed line from an ordinary user, shared by the tests that need a frame to be accepted.
// The first test checks its values one by one, so changing them here means changing them there.
constexpr std::string_view kLine =
    R"({"action":"message","id":7,"userId":12,"level":9,"name":"Ann","message":"hi","secondsAgo":3,"clanId":0,"clanTag":""})";

Net::ChatConfig Config() {
    Net::ChatConfig config;
    // The two addresses differ so that joining on the wrong one would show in the connection's
    // Url.
    config.Uri = "ws://127.0.0.1:1/";
    config.SecureUri = "wss://unused/";
    config.RoomsText = "eu,ru";
    return config;
}

class ChatSocketTest : public testing::Test {
protected:
    ChatSocketTest() {
        // The constructor's body runs once all members exist, so the handlers can already push
        // into Events.
        _events.push_back(_socket.OnConnected.Subscribe([this] { Events.push_back("connected"); }));
        _events.push_back(_socket.OnDisconnected.Subscribe([this] { Events.push_back("disconnected"); }));
        _events.push_back(_socket.OnPermissions.Subscribe([this](const UI::PermissionsChangedIn& frame) {
            Events.push_back("permissions " + std::to_string(static_cast<int>(frame.permissions)));
        }));
        _events.push_back(_socket.OnFriendRequest.Subscribe(
            [this](const UI::FriendRequestIn& request) { Events.push_back("friend " + request.name); }));
        _events.push_back(_socket.OnClanRequest.Subscribe(
            [this](const UI::ClanInviteIn& invite) { Events.push_back("clan " + std::to_string(invite.clanId)); }));
    }
    ~ChatSocketTest() override {
        // Members are destroyed in reverse order, so Events goes before _socket. Letting the
        // handlers go here means that nothing the socket raises during its own destruction can
        // push into a dead vector.
        for (const DisposableHandle& handle : _events) handle.Dispose();
    }

    /// Joins `room` and lets its connection open.
    FakeChatConnections::Connection& Joined(Net::ClusterEnum room = Net::ClusterEnum::Eu) {
        // JoinRoom has to ask the factory for a connection before it returns, or Last would give
        // an older one or none. Tests keep the returned reference across a second join.
        _socket.JoinRoom(room);
        FakeChatConnections::Connection& connection = Connections.Last();
        FakeChatConnections::Opened(connection);
        return connection;
    }

    // Declared ahead of the socket, so the engine is built before it and outlives it.
    Engine _engine{EngineOptions{.VirtualClock = true}};
    FakeChatConnections Connections;
    UIChatSocket _socket{Config(), Connections.Factory()};
    std::vector<std::string> Events;

private:
    std::vector<DisposableHandle> _events;
};

TEST_F(ChatSocketTest, JoinsOnThePlainAddressAndTheFirstFrameOfAnyKindConfirmsOnce) {
    FakeChatConnections::Connection& connection = Joined(Net::ClusterEnum::Ru);
    EXPECT_EQ(connection.Url, "ws://127.0.0.1:1/");
    // Opening the connection makes the socket send its join by itself, with nothing else before or
    // after it.
    ASSERT_EQ(connection.Sent.size(), 1u);
    // The room is the legacy lower-case name, and the keys keep their order.
    EXPECT_EQ(connection.Sent[0], R"({"action":"join","deviceId":"","room":"ru"})");

    FakeChatConnections::Text(connection, R"({"action":"permissions","permissions":24})");
    FakeChatConnections::Text(connection, kLine);
    // The permissions frame confirms the room first and is then reported itself, hence the order.
    // The chat line that follows adds no second "connected".
    EXPECT_EQ(Events, (std::vector<std::string>{"connected", "permissions 24"}));
    ASSERT_EQ(_socket.Messages.Count(), 1u);
    const ChatMessageIn& line = _socket.Messages[0];
    EXPECT_EQ(line.id, 7);
    EXPECT_EQ(line.userId, 12);
    EXPECT_EQ(line.name, "Ann");
    EXPECT_EQ(line.secondsAgo, 3);
    EXPECT_FALSE(line.IsSystem());
}

TEST_F(ChatSocketTest, FramesGoOutWithTheirKeysInOrderOnlyWhileOpen) {
    _socket.JoinRoom(Net::ClusterEnum::Eu);
    FakeChatConnections::Connection& connection = Connections.Last();
    // Still opening: dropped without notice.
    _socket.SendChatMessage(UI::ChatMessageOut("Me", "early"));
    FakeChatConnections::Opened(connection);
    _socket.SendChatMessage(UI::ChatMessageOut("Me", "hello"));
    _socket.SendFriendAnswer(UI::FriendAnswerOut(5, "Me", true));
    _socket.SendClanAnswer(UI::ClanInviteAnswerOut(77, "Me", false));
    _socket.Report(ChatMessageIn("text"));
    // This id is above 4294967295, so it reaches the frame whole only if it is carried in 64 bits
    // all the way.
    _socket.SendBanChat(9000000000LL, true, 0);
    _socket.SendBanNick(3, 3600);
    _socket.AddFriend(42, "pal");
    // Comparing the whole list also shows that "early" was dropped and not queued: the join is
    // directly followed by "hello". The report shows that a line built from text alone carries
    // user -1 and the name System.
    EXPECT_EQ(connection.Sent, (std::vector<std::string>{
                                   R"({"action":"join","deviceId":"","room":"eu"})",
                                   R"({"action":"message","message":"hello","name":"Me"})",
                                   R"({"action":"friendAnswer","requesterId":5,"name":"Me","answer":true})",
                                   R"({"action":"clanInviteAnswer","requesterId":77,"answer":false,"name":"Me"})",
                                   R"({"action":"report","userId":-1,"nick":"System","message":"text"})",
                                   R"({"action":"ban","messageId":9000000000,"warn":true,"seconds":0})",
                                   R"({"action":"bannickname","messageId":3,"seconds":3600})",
                                   R"({"action":"requestFriend","targetId":42,"name":""})",
                               }));
}

TEST_F(ChatSocketTest, AClanInvitationShowsItsLocalLineEvenWithTheChatDown) {
    ChatMessageIn author;
    author.userId = 31;
    _socket.InviteToClan(author);
    // No room was joined in this test, so the line cannot have come from a server.
    ASSERT_EQ(_socket.Messages.Count(), 1u);
    EXPECT_TRUE(_socket.Messages[0].IsSystem());
    EXPECT_EQ(_socket.Messages[0].message, "Invitation for clan membership is sent");
}

TEST_F(ChatSocketTest, AReplacedConnectionNeverJoinsNorReports) {
    // JoinRoom is called directly, not through Joined, because this connection must still be
    // opening when the next join replaces it.
    _socket.JoinRoom(Net::ClusterEnum::Eu);
    FakeChatConnections::Connection& first = Connections.Last();
    FakeChatConnections::Connection& second = Joined(Net::ClusterEnum::Ru);
    FakeChatConnections::Text(second, kLine);
    ASSERT_EQ(_socket.Messages.Count(), 1u);

    // The first one was still opening when it was replaced: it is closed, so it can neither open nor fail.
    EXPECT_TRUE(first.Closed);
    FakeChatConnections::Opened(first);
    FakeChatConnections::Fail(first);
    EXPECT_TRUE(first.Sent.empty());
    EXPECT_EQ(_socket.Messages.Count(), 1u);
    EXPECT_EQ(Events, (std::vector<std::string>{"connected"}));
    EXPECT_TRUE(_socket.IsOpen());

    // Even a report that slipped through is not the current connection's, and is ignored.
    first.Closed = false;
    // Calling the handlers directly goes round the fake's helpers, so it is the socket that has to
    // tell an old connection from the current one.
    first.Handlers.Error("late");
    first.Handlers.Text(kLine);
    EXPECT_EQ(_socket.Messages.Count(), 1u);
    EXPECT_EQ(Events, (std::vector<std::string>{"connected"}));
}

TEST_F(ChatSocketTest, JoiningAgainEmptiesTheListAndConfirmsTheNewRoomOnce) {
    FakeChatConnections::Connection& first = Joined();
    FakeChatConnections::Text(first, kLine);
    FakeChatConnections::Connection& second = Joined(Net::ClusterEnum::Ru);
    EXPECT_TRUE(first.Closed);
    EXPECT_EQ(_socket.Messages.Count(), 0u);
    FakeChatConnections::Text(second, kLine);
    FakeChatConnections::Text(second, kLine);
    // Moving to another room raises no "disconnected": that event is for a connection that is
    // lost, not for one that the socket replaces.
    EXPECT_EQ(Events, (std::vector<std::string>{"connected", "connected"}));
    // Both lines carry id 7 and both stay, so the list does not merge lines by id.
    EXPECT_EQ(_socket.Messages.Count(), 2u);
}

TEST_F(ChatSocketTest, DisposingWhileConnectingLeavesNoConnection) {
    _socket.JoinRoom(Net::ClusterEnum::Eu);
    FakeChatConnections::Connection& connection = Connections.Last();
    _socket.Dispose();
    EXPECT_TRUE(connection.Closed);
    FakeChatConnections::Opened(connection);
    EXPECT_TRUE(connection.Sent.empty());
    EXPECT_TRUE(Events.empty());
    // Let go at the next frame, after whatever dropped it has returned.
    _engine.Step(0.02, 2);
    EXPECT_TRUE(connection.Freed);
    _socket.JoinRoom(Net::ClusterEnum::Eu);
    // Dispose is final: the join after it asks the factory for nothing, and the one connection is
    // still the first.
    EXPECT_EQ(Connections.All.size(), 1u);
}

TEST_F(ChatSocketTest, ALostConnectionEmptiesTheListAndIsFreedOnlyAfterItsOwnReport) {
    FakeChatConnections::Connection& connection = Joined();
    FakeChatConnections::Text(connection, kLine);
    // Starts as true so that the test also fails if the disconnect is never reported and the probe
    // never runs.
    bool freedDuringReport = true;
    const DisposableHandle probe = _socket.OnDisconnected.Subscribe([&] { freedDuringReport = connection.Freed; });
    FakeChatConnections::Fail(connection);
    // The probe refers to locals of this test, so it is let go here and cannot outlive them.
    probe.Dispose();
    EXPECT_FALSE(freedDuringReport);
    EXPECT_EQ(_socket.Messages.Count(), 0u);
    EXPECT_EQ(Events, (std::vector<std::string>{"connected", "disconnected"}));
    EXPECT_FALSE(_socket.IsOpen());
    _engine.Step(0.02, 2);
    EXPECT_TRUE(connection.Freed);
}

TEST_F(ChatSocketTest, BadFramesAreDroppedAndTheConnectionGoesOn) {
    FakeChatConnections::Connection& connection = Joined();
    // The brackets balance, so it is the depth of 5000 that gets this frame refused and not its
    // syntax.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    struct Case {
        std::string Frame;
        std::string Log;
    };
    // Three stages of refusal: text that does not parse, JSON without a usable action, and a known
    // action with a field of the wrong type or range. For example, 3000000000 is a whole number
    // but above 2147483647, so it does not fit userId.
    const std::vector<Case> cases = {
        {"not json at all", "not JSON"},
        {deep, "not JSON"},
        {R"([1,2,3])", "Received unknown"},
        {R"({"action":5})", "Received unknown"},
        {R"({"no":"action"})", "Received unknown"},
        {R"({"action":"message","userId":"12"})", "does not fit"},
        {R"({"action":"message","name":["Ann"]})", "does not fit"},
        {R"({"action":"message","userId":3000000000})", "does not fit"},
        {R"({"action":"message","id":99999999999999999999999})", "does not fit"},
        {R"({"action":"message","level":1.5})", "does not fit"},
        {R"({"action":"friendRequest","userId":true})", "does not fit"},
        {R"({"action":"requestClanInvite","clanId":{}})", "does not fit"},
        {R"({"action":"permissions","permissions":"all"})", "does not fit"},
    };
    for (const Case& c : cases) Mitosa::Testing::ExpectLog(c.Log);
    for (const Case& c : cases) FakeChatConnections::Text(connection, c.Frame);
    EXPECT_EQ(_socket.Messages.Count(), 0u);
    // Only bad frames have arrived so far, yet the room is confirmed: any frame proves that the
    // server answers. The refused permissions and requests raised no event of their own.
    EXPECT_EQ(Events, (std::vector<std::string>{"connected"}));

    // Missing keys keep their defaults; markup and nulls arrive as they are, for the screen to show literally.
    FakeChatConnections::Text(
        connection, R"({"action":"message","name":"</noparse><b>x","message":"<color=red>hi","clanTag":null})");
    ASSERT_EQ(_socket.Messages.Count(), 1u);
    EXPECT_EQ(_socket.Messages[0].name, "</noparse><b>x");
    EXPECT_EQ(_socket.Messages[0].message, "<color=red>hi");
    // A missing userId stays 0, which differs from the -1 of a local system line.
    EXPECT_EQ(_socket.Messages[0].userId, 0);
    EXPECT_TRUE(_socket.IsOpen());
}

TEST_F(ChatSocketTest, ARoomOfNoClusterIsNotJoined) {
    Mitosa::Testing::ExpectLog("no room or no address");
    _socket.JoinRoom(Net::ClusterEnum::None);
    // The room is refused before the factory is asked, so there is no connection to clean up.
    EXPECT_TRUE(Connections.All.empty());
}

}  // namespace
}  // namespace Mitosa::Screens::Testing
