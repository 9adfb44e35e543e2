/*
 * Connects the real network manager to a development server, logs in and checks that stopping the
 * server is reported as one disconnect. The same scenario runs over TCP and over a web socket. A
 * packet hook plays the part of the log-in code: it answers the greeting and stores the reply,
 * while the test pumps until enough has arrived.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/app/config.h"
#include "devserver/dev_server.h"
#include "net/manager/network_manager.h"
#include "net_fixture.h"
#include "protocol/packets/in/login_packets.h"
#include "protocol/packets/out/login_requests.h"
#include "support/log_watch.h"

namespace Mitosa::Net {
namespace {

/// Answers the greeting with a log-in and records the answer, as the log-in processors do.
struct LogIn {
    INetworkManager& Manager;
    std::optional<ResponseAuthLoginPacket> Answer;
    int Packets = 0;
    DisposableHandle Hook;

    explicit LogIn(INetworkManager& manager) : Manager(manager) {
        // The hook captures this object's address, so the object must stay in place while hooked,
        // and the destructor removes the hook. The counter includes the greeting and the log-in
        // answer.
        Hook = manager.AddPacketHook([this](const Packet& packet) {
            ++Packets;
            if (const auto* key = dynamic_cast<const KeyPacket*>(&packet)) {
                // The number received in the greeting is sent back as part of the log-in request.
                EXPECT_TRUE(Manager.SendPacket(RequestAuthLogin(Core::Config::PROTOCOL_VERSION, 1, "net-test",
                                                                key->randomInt, -1, RoomType::FFA, 0)));
            } else if (const auto* answer = dynamic_cast<const ResponseAuthLoginPacket*>(&packet)) {
                // Copied, because the packet is handed in by reference and the test reads the
                // answer after the hook has returned.
                Answer = *answer;
            }
        });
    }
    ~LogIn() { Hook.Dispose(); }
};

class DevServerConnectionTest : public Testing::NetFixture {
protected:
    DevServer::DevServer _server{DevServer::ServerOptions{.Bots = 2}};

    ServerConfig GameServer() const {
        ServerConfig server = Testing::LoopbackServerConfig(_server.GamePort());
        // The configuration carries both the TCP port and the web socket address; the options of
        // the manager decide which is used.
        server.webSocketSecure = fmt::format("ws://127.0.0.1:{}/", _server.WebSocketPort());
        return server;
    }

    /// Logs in through `manager` and waits for the room's packets, then for the end when the server stops.
    void LogInAndLoseTheServer(NetworkManager& manager) {
        // Hooked before connecting, so that the greeting cannot arrive unseen.
        LogIn login(manager);
        manager.ServerConnect(GameServer());
        // More than five packets means that others have followed the greeting and the answer.
        ASSERT_TRUE(PumpUntil([&] { return login.Answer && login.Packets > 5; }));
        EXPECT_EQ(login.Answer->Result, ResponseAuthLoginPacket::RESULT_OK);
        EXPECT_GT(login.Answer->PlayerId, 0);
        EXPECT_TRUE(_network.IsSocketConnected());
        EXPECT_GT(manager.GetBytesReceived(), 0);

        _server.Stop();
        // Waits for the socket to be released as well as for the reason, so the state is checked
        // once the shutdown is complete.
        ASSERT_TRUE(PumpUntil([&] { return !_reasons.empty() && manager.Socket() == nullptr; }));
        // Comparing the whole vector also proves that the loss is reported once, not twice.
        EXPECT_EQ(_reasons, std::vector<DisconnectReason>{DisconnectReason::Disconnect});
        EXPECT_EQ(_network.SocketState.Value(), NetState::Disconnected);
    }
};

TEST_F(DevServerConnectionTest, LogsInOverTcpAndReportsTheServerGoingAway) {
    Testing::AllowLog("NetworkSocket::SocketError() disconnect reason");
    Testing::AllowLog("NetworkTcpSocket::EndReceiveData");
    // Started before the shared scenario, which reads the server's ports to build its
    // configuration.
    _server.Start();
    LogInAndLoseTheServer(*_manager);
}

TEST_F(DevServerConnectionTest, LogsInOverAWebSocketAndReportsTheServerGoingAway) {
    Testing::AllowLog("NetworkSocket::SocketError() disconnect reason");
    Testing::AllowLog("Network Error");
    _server.Start();
    NetworkManager manager(NetworkManagerOptions{.UseWebSocket = true});
    // This manager is local to the test, so it is attached by hand. The network model and the
    // collected reasons are still those of the fixture.
    manager.AttachToEngine();
    LogInAndLoseTheServer(manager);
}

}  // namespace
}  // namespace Mitosa::Net
