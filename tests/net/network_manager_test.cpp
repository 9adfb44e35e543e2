/*
 * Runs the real network manager against scripted servers on loopback and checks what comes out:
 * decoded packets through hooks, states and disconnect reasons through the fixture's lists, and
 * log lines. Each test starts servers, connects, and pumps frames until the expected result has
 * arrived. Timeouts depend on the virtual clock and are reached with Advance, while the sockets
 * need real time and are waited for with PumpUntil. Where something must not happen, a further
 * Advance gives a late event the chance to show itself before the check.
 */
#include "net/manager/network_manager.h"

#include <gtest/gtest.h>

#include <boost/asio/read.hpp>

#include <future>

#include "engine/base/clock.h"
#include "engine/base/services.h"
#include "engine/io/net/net_io.h"
#include "engine/scene/application.h"
#include "net_fixture.h"
#include "protocol/packets/in/login_packets.h"
#include "protocol/packets/out/login_requests.h"
#include "support/log_watch.h"

namespace Mitosa::Net {
namespace {

using namespace std::chrono_literals;
using Testing::ScriptedServer;

// Part of the line logged when a socket ends. Tests that close, drop or replace connections allow
// it, and it is the default line that ReportsWhyEachConnectionEnded looks for.
constexpr const char* kSocketError = "NetworkSocket::SocketError() disconnect reason";

/// Sends `bytes` once the client connects, then holds the connection until the client leaves.
ScriptedServer::Serve SendThenHold(std::vector<std::uint8_t> bytes, bool oneByteAtATime = false) {
    // The closure keeps its own bytes and does not change them, so every connection to the server
    // receives the same ones. With no bytes the server is simply silent. ReadToEnd is what holds
    // the connection, since a script that returns ends it.
    return [bytes = std::move(bytes), oneByteAtATime](ScriptedServer::Socket& socket) {
        ScriptedServer::Send(socket, bytes, oneByteAtATime);
        ScriptedServer::ReadToEnd(socket);
    };
}

/// The greetings a hook saw, in order.
struct Greetings {
    std::vector<std::int32_t> Values;
    DisposableHandle Hook;

    // The hook stores through this, so the object must stay where it is while the hook is
    // installed.
    explicit Greetings(INetworkManager& manager) {
        Hook = manager.AddPacketHook([this](const Packet& packet) {
            // The pointer form of dynamic_cast gives null for other kinds, which are skipped.
            if (const auto* key = dynamic_cast<const KeyPacket*>(&packet)) Values.push_back(key->randomInt);
        });
    }
};

class NetworkManagerTest : public Testing::NetFixture {
protected:
    void ConnectTo(std::uint16_t port) { _manager->ServerConnect(Testing::LoopbackServerConfig(port)); }
    bool PumpUntilConnected() {
        return PumpUntil([&] { return _network.IsSocketConnected(); });
    }
};

TEST_F(NetworkManagerTest, DecodesTheSameStreamWhetherItArrivesWholeOrOneByteAtATime) {
    // Each greeting is 16 bytes, 4 of header and 12 of payload, so the stream has 48. The -1
    // checks the sign, and 0x12345678 the byte order, as it travels as 78 56 34 12.
    const auto stream = Testing::Join({Testing::KeyFrame(7), Testing::KeyFrame(-1), Testing::KeyFrame(0x12345678)});
    for (const bool oneByteAtATime : {false, true}) {
        ScriptedServer server(SendThenHold(stream, oneByteAtATime));
        Greetings greetings(*_manager);
        ConnectTo(server.Port());
        ASSERT_TRUE(PumpUntil([&] { return greetings.Values.size() == 3; })) << oneByteAtATime;
        EXPECT_EQ(greetings.Values, (std::vector<std::int32_t>{7, -1, 0x12345678})) << oneByteAtATime;
        // Expects 48 in the second round too, not 96: the count starts again with each connection.
        EXPECT_EQ(_manager->GetBytesReceived(), static_cast<std::int64_t>(stream.size()));
        // Ends the hook before the loop destroys the object it writes to.
        greetings.Hook.Dispose();
        Testing::AllowLog(kSocketError);
        _manager->Disconnect();
        ASSERT_TRUE(PumpUntilDisconnected());
    }
    // One reason for each round, with nothing reported twice.
    EXPECT_EQ(_reasons, (std::vector<DisconnectReason>{DisconnectReason::CloseCalled, DisconnectReason::CloseCalled}));
}

TEST_F(NetworkManagerTest, DropsBadFramesWithALogLineAndGoesOnWithTheConnection) {
    struct BadFrame {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        const char* Logged;
    };
    // The length counts its own two bytes and the two id bytes, so 4 is the smallest valid value.
    // Lengths 0 and 1 claim less than the length field itself, yet both its bytes must be consumed
    // or the next greeting is read out of step. The unknown id is logged with the message byte
    // first: module 7E and message 7F give 7F7E. The last entry carries the greeting's id with 2
    // bytes where its first number alone needs 4.
    const BadFrame bad[] = {
        {"length 0", {0x00, 0x00}, "dropped a frame of length 0"},
        {"length 1", {0x01, 0x00}, "dropped a frame of length 1"},
        {"length 2", {0x02, 0x00}, "dropped a frame of length 2"},
        {"length 3", {0x03, 0x00, 0x00}, "dropped a frame of length 3"},
        {"unknown id", Testing::ServerFrame(0x7E, 0x7F, {1, 2, 3}), "Unknown packet 7F7E"},
        {"shorter than its fields", Testing::ServerFrame(0x00, 0x00, {1, 2}), "while reading packet 0"},
    };
    Testing::AllowLog("passes the end of the body");
    for (const auto& frame : bad) {
        // A good frame before and after: the bad one must neither swallow the next nor repeat the last.
        ScriptedServer server(SendThenHold(Testing::Join({Testing::KeyFrame(1), frame.Bytes, Testing::KeyFrame(2)})));
        Testing::ExpectLog(frame.Logged);
        Greetings greetings(*_manager);
        ConnectTo(server.Port());
        ASSERT_TRUE(PumpUntil([&] { return greetings.Values.size() >= 2; })) << frame.Name;
        EXPECT_EQ(greetings.Values, (std::vector<std::int32_t>{1, 2})) << frame.Name;
        EXPECT_EQ(Testing::CountLogged(frame.Logged), 1) << frame.Name;
        // The frame is dropped but the connection is not: it stays up and still sends.
        EXPECT_TRUE(_network.IsSocketConnected()) << frame.Name;
        EXPECT_TRUE(_manager->SendPacket(OutPing())) << frame.Name;
        greetings.Hook.Dispose();
        Testing::AllowLog(kSocketError);
        _manager->Disconnect();
        ASSERT_TRUE(PumpUntilDisconnected()) << frame.Name;
    }
}

TEST_F(NetworkManagerTest, ReportsWhyEachConnectionEnded) {
    Testing::AllowLog(kSocketError);
    Testing::AllowLog("NetworkTcpSocket::EndReceiveData");
    Testing::AllowLog("Disconnected by receive timeout 3 sec");
    Testing::ExpectLog("catch in ConnectImpl");
    // Returns at once, which closes the connection from the server's side.
    ScriptedServer hangsUp([](ScriptedServer::Socket&) {});
    ScriptedServer holds(SendThenHold({}));
    Net::ServerConfig noAddress = Testing::LoopbackServerConfig(holds.Port());
    // Leaves the entry with neither an address nor a host name, so connecting fails before any
    // socket work.
    noAddress.ip.reset();
    // An empty label fails inside the resolver, with no name server asked.
    Net::ServerConfig unresolvable = Testing::LoopbackServerConfig(holds.Port());
    unresolvable.host = "bad..name";
    const auto at = [](std::uint16_t port) { return Testing::LoopbackServerConfig(port); };
    // AtOnce runs right after ServerConnect, before any frame, so the connection is still being
    // made. AfterConnected runs only once the model says Connected. An empty function means that
    // the step is skipped.
    struct Case {
        const char* Name;
        Net::ServerConfig Server;
        std::function<void()> AtOnce;
        std::function<void()> AfterConnected;
        DisconnectReason Reason;
        const char* Logged = kSocketError;
    };
    const Case cases[] = {
        {"refused", at(Testing::RefusingPort()), {}, {}, DisconnectReason::NoNetworkConnection, "catch in OnConnect"},
        {"no address", noAddress, {}, {}, DisconnectReason::NoNetworkConnection, "catch in ConnectImpl"},
        {"unresolvable name", unresolvable, {}, {}, DisconnectReason::NoNetworkConnection, "catch in ConnectImpl"},
        {"closed while connecting",
         at(holds.Port()),
         [&] { _manager->Disconnect(); },
         {},
         DisconnectReason::NoNetworkConnection},
        {"server closes", at(hangsUp.Port()), {}, {}, DisconnectReason::Disconnect},
        {"server goes away",
         at(holds.Port()),
         {},
         [&] {
             // Within the three seconds allowed for silence, so the end that follows is the
             // server's doing and not a timeout.
             Advance(1.0);
             // A client can be connected before the server has accepted it. Without this wait
             // there might be no connection to drop yet.
             ASSERT_TRUE(PumpUntil([&] { return holds.OpenConnections() == 1; }));
             holds.DropConnections();
         },
         DisconnectReason::Disconnect},
        {"closed on request", at(holds.Port()), {}, [&] { _manager->Disconnect(); }, DisconnectReason::CloseCalled},
        {"silent for three seconds", at(holds.Port()), {}, [&] { Advance(3.1); }, DisconnectReason::Timeout},
    };
    for (const auto& test : cases) {
        _reasons.clear();
        int handlerRuns = 0;
        _manager->DisconnectHandler = [&] { ++handlerRuns; };
        // Several cases look for the same line, so only an increase over the earlier count shows
        // that this case logged it.
        const int loggedBefore = Testing::CountLogged(test.Logged);
        _manager->ServerConnect(test.Server);
        if (test.AtOnce) test.AtOnce();
        if (test.AfterConnected) {
            ASSERT_TRUE(PumpUntilConnected()) << test.Name;
            test.AfterConnected();
        }
        ASSERT_TRUE(PumpUntil([&] { return !_reasons.empty(); })) << test.Name;
        EXPECT_EQ(_reasons, std::vector<DisconnectReason>{test.Reason}) << test.Name;
        EXPECT_GT(Testing::CountLogged(test.Logged), loggedBefore) << test.Name;
        EXPECT_EQ(_network.SocketState.Value(), NetState::Disconnected) << test.Name;
        EXPECT_EQ(_manager->Socket(), nullptr) << test.Name;
        // Once for each attempt, including those that never got as far as Connected.
        EXPECT_EQ(handlerRuns, 1) << test.Name;
        // With the connection gone, a send is refused and the byte count is back at zero.
        EXPECT_FALSE(_manager->SendPacket(OutPing())) << test.Name;
        EXPECT_EQ(_manager->GetBytesReceived(), 0) << test.Name;
    }
}

TEST_F(NetworkManagerTest, AWebSocketConnectionNeedsTheServersSecureAddress) {
    Testing::ExpectLog("Server wss address is null");
    Testing::AllowLog(kSocketError);
    // A second manager beside the fixture's own, as the choice of web sockets is made at
    // construction. It reports to the same published models, so its reason arrives in the
    // fixture's list, and it must be attached to the engine for frames to drive it.
    NetworkManager manager(NetworkManagerOptions{.UseWebSocket = true});
    manager.AttachToEngine();
    manager.ServerConnect(Testing::LoopbackServerConfig(Testing::RefusingPort()));
    ASSERT_TRUE(PumpUntil([&] { return !_reasons.empty(); }));
    EXPECT_EQ(_reasons, std::vector<DisconnectReason>{DisconnectReason::NoNetworkConnection});
    EXPECT_EQ(manager.Socket(), nullptr);
}

TEST_F(NetworkManagerTest, KeepsAConnectionThatHasSentAByteWithinThreeSeconds) {
    Testing::AllowLog(kSocketError);
    ScriptedServer partial(SendThenHold({0x08}));  // the first byte of a frame, and no more
    ScriptedServer silent(SendThenHold({}));

    ConnectTo(silent.Port());
    ASSERT_TRUE(PumpUntilConnected());
    // 2.5 and 0.5 are exact in binary, so their sum is exactly 3.0 and tests the limit itself
    // without rounding.
    Advance(2.5);
    Advance(0.5);
    EXPECT_TRUE(_reasons.empty()) << "three seconds exactly are allowed";

    ConnectTo(partial.Port());
    // One byte is not yet a frame, but it counts as received.
    ASSERT_TRUE(PumpUntil([&] { return _manager->GetBytesReceived() == 1; }));
    // Much longer than three seconds: the limit covers the wait for the first byte, not the pauses
    // after it.
    Advance(10.0);
    EXPECT_TRUE(_network.IsSocketConnected());
    EXPECT_TRUE(_reasons.empty()) << "the replaced socket reports nothing";
}

TEST_F(NetworkManagerTest, ReplacesAConnectedSocketWithoutADisconnectEvent) {
    Testing::AllowLog(kSocketError);
    // Filled on the server's side and read by the test. A promise takes one value only, so this
    // server may serve just one connection.
    std::promise<std::size_t> firstReceived;
    ScriptedServer first([&](ScriptedServer::Socket& socket) {
        ScriptedServer::Send(socket, Testing::KeyFrame(1));
        firstReceived.set_value(ScriptedServer::ReadToEnd(socket).size());
    });
    ScriptedServer second(SendThenHold(Testing::KeyFrame(2)));
    Greetings greetings(*_manager);

    ConnectTo(first.Port());
    ASSERT_TRUE(PumpUntil([&] { return greetings.Values.size() == 1; }));
    // Drops the states of the first connection so that the list shows the replacement alone.
    _states.clear();
    ConnectTo(second.Port());
    // Checked with no frame in between: ServerConnect itself publishes both states before it
    // returns.
    EXPECT_EQ(_states, (std::vector<NetState>{NetState::None, NetState::Connecting}));
    ASSERT_TRUE(PumpUntil([&] { return greetings.Values.size() == 2; }));
    Advance(0.5);
    EXPECT_EQ(greetings.Values, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(_states, (std::vector<NetState>{NetState::None, NetState::Connecting, NetState::Connected}));
    EXPECT_TRUE(_reasons.empty());
    EXPECT_EQ(_manager->ConnectedServer().port, second.Port());
    // The first server sees its client leave: the old descriptor is closed, not left behind.
    auto left = firstReceived.get_future();
    // Polls without blocking because frames must go on running while the old socket is let go; a
    // plain get would stop them.
    ASSERT_TRUE(PumpUntil([&] { return left.wait_for(0s) == std::future_status::ready; }));
    // The first server read nothing from its client before the connection closed.
    EXPECT_EQ(left.get(), 0U);
}

TEST_F(NetworkManagerTest, ReplacesAConnectionStillBeingMadeWithoutHearingFromIt) {
    Testing::AllowLog(kSocketError);
    ScriptedServer server(SendThenHold(Testing::KeyFrame(3)));
    Greetings greetings(*_manager);
    // The first attempt is cancelled before its connect can complete; only the second one may publish.
    ConnectTo(server.Port());
    // No frame runs between the two calls, so the first attempt is replaced before it can report
    // anything.
    ConnectTo(server.Port());
    ASSERT_TRUE(PumpUntil([&] { return greetings.Values.size() == 1; }));
    // Long enough for a leftover first attempt to run into the three-second limit and be seen. The
    // second has received its greeting, so that limit no longer applies to it.
    Advance(5.0);
    EXPECT_EQ(greetings.Values, std::vector<std::int32_t>{3});
    // One Connected for two attempts, and None between them where the first was given up.
    EXPECT_EQ(_states,
              (std::vector<NetState>{NetState::Connecting, NetState::None, NetState::Connecting, NetState::Connected}));
    EXPECT_TRUE(_reasons.empty());
}

TEST_F(NetworkManagerTest, DisconnectWithoutASocketDoesNothing) {
    _manager->Disconnect();
    // Runs a frame so that a report put off until the next one would be seen as well.
    Advance(0.1);
    EXPECT_TRUE(_reasons.empty());
    EXPECT_TRUE(_states.empty());
}

TEST_F(NetworkManagerTest, HooksMayComeAndGoWhilePacketsAreHandedOut) {
    Testing::ExpectLog("a hook that fails");
    ScriptedServer server(SendThenHold(Testing::Join({Testing::KeyFrame(1), Testing::KeyFrame(2)})));
    std::vector<std::string> calls;
    DisposableHandle removed;
    DisposableHandle added;
    // Registered first, so the hooks behind it run only if its exception is caught for each hook
    // separately.
    const DisposableHandle throws =
        _manager->AddPacketHook([](const Packet&) { throw std::runtime_error("a hook that fails"); });
    const DisposableHandle changes = _manager->AddPacketHook([&](const Packet&) {
        calls.push_back("changes");
        // Makes the change on the first packet only; the handle is empty until it is assigned
        // below.
        if (added) return;
        // This hook stands behind the current one in the list and has not run yet for the packet
        // in hand. Disposing it now must keep it from that packet too, so "removed" never appears
        // in the calls.
        removed.Dispose();
        added = _manager->AddPacketHook([&](const Packet&) { calls.push_back("added"); });
    });
    removed = _manager->AddPacketHook([&](const Packet&) { calls.push_back("removed"); });

    ConnectTo(server.Port());
    ASSERT_TRUE(PumpUntil([&] { return calls.size() >= 3; }));
    // The hook added during the first packet starts with the second; the one removed then receives nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"changes", "changes", "added"}));
    // One line for each of the two packets: failing once does not unhook it.
    EXPECT_EQ(Testing::CountLogged("a hook that fails"), 2) << "a throwing hook still lets the others run";
}

TEST_F(NetworkManagerTest, AHookMayReplaceTheSocketThatIsHandingOutItsPackets) {
    Testing::AllowLog(kSocketError);
    ScriptedServer first(SendThenHold(Testing::Join({Testing::KeyFrame(1), Testing::KeyFrame(2)})));
    ScriptedServer second(SendThenHold(Testing::KeyFrame(3)));
    std::vector<std::int32_t> seen;
    const DisposableHandle hook = _manager->AddPacketHook([&](const Packet& packet) {
        // The reference form throws on any other kind, which is enough here because both servers
        // send greetings only.
        const auto& key = dynamic_cast<const KeyPacket&>(packet);
        seen.push_back(key.randomInt);
        // Replaces the socket from inside its own delivery. The second greeting of the first
        // server may already be queued behind this one, and it must not reach the hook.
        if (key.randomInt == 1) ConnectTo(second.Port());
    });
    ConnectTo(first.Port());
    ASSERT_TRUE(PumpUntil([&] { return seen.size() >= 2; }));
    // Gives a leftover greeting 2 a frame in which to appear.
    Advance(0.5);
    // The rest of the first socket's queue went with it.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 3}));
    EXPECT_TRUE(_reasons.empty());
}

/// A packet of one tagged byte, or one that throws or refuses to be written.
class TaggedPacket final : public INetOutPacket {
public:
    enum class Kind : std::uint8_t { Writes, Throws, Refuses };

    explicit TaggedPacket(std::uint8_t tag, Kind kind = Kind::Writes) : _tag(tag), _kind(kind) {}

    // The two bytes take the place of the ids, so a written packet is the frame 04 00 7A followed
    // by the tag. Throws fails before writing anything, while Refuses fails after both bytes are
    // in the stream, so the sender has to discard what was already written.
    void Write(NetOutputStream& stream) const override {
        if (_kind == Kind::Throws) throw std::runtime_error("this packet cannot be written");
        stream.WriteC(0x7A);
        stream.WriteC(_tag);
        if (_kind == Kind::Refuses) stream.Refuse("a value its field cannot hold");
    }

private:
    std::uint8_t _tag;
    Kind _kind;
};

TEST_F(NetworkManagerTest, ScheduledPacketsWaitInOrderUntilTheyCanBeSent) {
    Testing::ExpectLog("Error in scheduled packets: this packet cannot be written");
    Testing::ExpectLog("not sent: a value its field cannot hold");
    Testing::AllowLog(kSocketError);
    // The frames of tags 1, 3 and 4 in the order they were scheduled. Neither 2 nor 5 may leave a
    // byte behind.
    const std::vector<std::uint8_t> expected = {0x04, 0x00, 0x7A, 1, 0x04, 0x00, 0x7A, 3, 0x04, 0x00, 0x7A, 4};
    std::promise<std::vector<std::uint8_t>> received;
    ScriptedServer server([&](ScriptedServer::Socket& socket) {
        ScriptedServer::Send(socket, Testing::KeyFrame(1));
        std::vector<std::uint8_t> bytes(expected.size());
        // Returns only when all 12 bytes have come, however they were split on the way.
        boost::asio::read(socket, boost::asio::buffer(bytes));
        received.set_value(std::move(bytes));
        ScriptedServer::ReadToEnd(socket);
    });
    using Kind = TaggedPacket::Kind;
    _manager->ScheduleOnConnect(std::make_unique<TaggedPacket>(1));
    _manager->ScheduleOnConnect(std::make_unique<TaggedPacket>(2, Kind::Throws));
    _manager->ScheduleOnConnect(std::make_unique<TaggedPacket>(3));
    _manager->ScheduleOnConnect(std::make_unique<TaggedPacket>(5, Kind::Refuses));
    // Called without a connection to show that the queue is left as it is.
    _manager->SendScheduled();
    EXPECT_EQ(_manager->ScheduledCount(), 4U) << "nothing is lost while there is no connection";

    ConnectTo(server.Port());
    ASSERT_TRUE(PumpUntilConnected());
    _manager->ScheduleOnConnect(std::make_unique<TaggedPacket>(4));
    Advance(0.5);
    EXPECT_EQ(_manager->ScheduledCount(), 5U) << "connecting sends nothing by itself";

    _manager->SendScheduled();
    // Of 1, 2, 3, 5 and 4, the first is sent and the second throws, which ends the call with three
    // left.
    EXPECT_EQ(_manager->ScheduledCount(), 3U) << "the one that threw is dropped, those behind it wait";
    _manager->SendScheduled();
    // Sends 3, drops 5 and goes on to 4: a refusal, unlike an exception, does not end the call.
    EXPECT_EQ(_manager->ScheduledCount(), 0U) << "one that can never be written is dropped, and does not block";

    auto bytes = received.get_future();
    ASSERT_TRUE(PumpUntil([&] { return bytes.wait_for(0s) == std::future_status::ready; }));
    EXPECT_EQ(bytes.get(), expected);
}

TEST_F(NetworkManagerTest, ClosesTheConnectionOnlyAfterAPauseOfMoreThanEightySeconds) {
    Testing::AllowLog(kSocketError);
    ScriptedServer server(SendThenHold(Testing::KeyFrame(1)));
    ConnectTo(server.Port());
    // Waits for the greeting so that the three-second limit on a silent connection cannot be what
    // closes it later.
    ASSERT_TRUE(PumpUntil([&] { return _manager->GetBytesReceived() > 0; }));
    Application& application = Application::Current();
    Clock& clock = Services::Get<Clock>();

    application.NotifyPause(true);
    // Moves the clock without running a frame, as in a real pause. Exactly 80 seconds keeps the
    // connection and 80.1 closes it, so the limit itself is still allowed.
    clock.Advance(80.0);
    application.NotifyPause(false);
    Advance(0.0);
    EXPECT_TRUE(_network.IsSocketConnected());

    application.NotifyPause(true);
    clock.Advance(80.1);
    application.NotifyPause(false);
    // The close takes effect by this frame, which passes no further time.
    Advance(0.0);
    // The manager closes the connection itself, so the reason is the same as for a call to
    // Disconnect.
    EXPECT_EQ(_reasons, std::vector<DisconnectReason>{DisconnectReason::CloseCalled});
}

TEST_F(NetworkManagerTest, AHundredConnectionsLeaveNoThreadOrDescriptorBehind) {
    Testing::AllowLog(kSocketError);
    Testing::AllowLog("NetworkTcpSocket::EndReceiveData");
    ScriptedServer server(SendThenHold(Testing::KeyFrame(1)));
    // Both ends must be done: no endpoint left on the client's side and no connection open on the
    // server's.
    const auto settled = [&] { return NetIo::Current().LiveEndpoints() == 0 && server.OpenConnections() == 0; };
    // Called before the counts are taken, so whatever it opens on first use belongs to the
    // baseline.
    NetIo::Current();
    const std::size_t descriptors = Testing::OpenDescriptors();
    const std::size_t threads = Testing::RunningThreads();
    for (int i = 0; i < 100; ++i) {
        ConnectTo(server.Port());
        // True only after bytes of the new connection, because the count went back to zero when
        // the last one ended.
        ASSERT_TRUE(PumpUntil([&] { return _manager->GetBytesReceived() > 0; })) << i;
        // Even rounds end from the client and odd ones from the server, so both ways of closing
        // are run 50 times.
        if (i % 2 == 0) {
            _manager->Disconnect();
        } else {
            server.DropConnections();
        }
        ASSERT_TRUE(PumpUntilDisconnected()) << i;
    }
    // The last socket that was let go is destroyed at the next tick.
    ASSERT_TRUE(PumpUntil([&] { return settled() && server.Accepted() == 100; }));
    EXPECT_EQ(_reasons.size(), 100U);
    // Descriptors and threads may go a little after the sockets, so the counts are awaited rather
    // than read once.
    ASSERT_TRUE(PumpUntil([&] { return Testing::OpenDescriptors() <= descriptors; }));
    ASSERT_TRUE(PumpUntil([&] { return Testing::RunningThreads() <= threads; }));
}

}  // namespace
}  // namespace Mitosa::Net
