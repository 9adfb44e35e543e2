/*
 * Runs a NetworkManager in web socket mode against a scripted Beast server on loopback and checks
 * which binary messages come through as packets. The server script writes its messages, waits for
 * one packet in return and then closes, while the test body pumps the client until that answer
 * arrives and again until the disconnect shows. The packet hook joins the two sides: the second
 * greeting makes it send the ping that the script is blocked on.
 */
#include "net/sockets/network_web_socket.h"

#include <gtest/gtest.h>

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <fmt/format.h>

#include <future>

#include "net/manager/network_manager.h"
#include "net_fixture.h"
#include "protocol/packets/in/login_packets.h"
#include "protocol/packets/out/login_requests.h"
#include "support/log_watch.h"

namespace Mitosa::Net {
namespace {

using namespace std::chrono_literals;
using Testing::ScriptedServer;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// Drops the two length bytes at the head of a frame, because a web socket message carries its own
// size. The frame must hold at least two bytes, or begin() + 2 runs past the end.
std::vector<std::uint8_t> Body(std::vector<std::uint8_t> frame) {
    return {frame.begin() + 2, frame.end()};
}

class NetworkWebSocketTest : public Testing::NetFixture {
protected:
    NetworkWebSocketTest() { _webManager.AttachToEngine(); }

    static ServerConfig At(std::uint16_t port) {
        ServerConfig server = Testing::LoopbackServerConfig(port);
        server.webSocketSecure = fmt::format("ws://127.0.0.1:{}/", port);
        return server;
    }

    NetworkManager _webManager{NetworkManagerOptions{.UseWebSocket = true}};
};

TEST_F(NetworkWebSocketTest, DropsMessagesTooShortForAPacketIdAndGoesOn) {
    Testing::ExpectLog("dropped a message of 1 bytes");
    Testing::ExpectLog("dropped a message of 0 bytes");
    Testing::ExpectLog("Unknown packet 7F7E");
    Testing::AllowLog("NetworkSocket::SocketError() disconnect reason");
    // The two greetings enclose the bad messages, so seeing key 2 proves that none of them ended
    // the connection. The id is read low byte first: {0x7E, 0x7F} becomes 7F7E.
    const std::vector<std::vector<std::uint8_t>> messages = {
        Body(Testing::KeyFrame(1)), {0x00}, {}, {0x7E, 0x7F}, Body(Testing::KeyFrame(2))};
    std::promise<std::vector<std::uint8_t>> ping;
    ScriptedServer server([&](ScriptedServer::Socket& socket) {
        websocket::stream<ScriptedServer::Socket&> ws(socket);
        ws.accept();
        ws.binary(true);
        for (const auto& message : messages) ws.write(boost::asio::buffer(message));
        beast::flat_buffer received;
        ws.read(received);
        const auto* bytes = static_cast<const std::uint8_t*>(received.data().data());
        ping.set_value({bytes, bytes + received.size()});
        ws.close(websocket::close_code::going_away);
        beast::flat_buffer rest;
        beast::error_code ignored;
        // Reads on until the stream ends; the error code overload keeps that expected end from
        // throwing out of the script.
        ws.read(rest, ignored);
    });
    std::vector<std::int32_t> greetings;
    const DisposableHandle hook = _webManager.AddPacketHook([&](const Packet& packet) {
        greetings.push_back(dynamic_cast<const KeyPacket&>(packet).randomInt);
        if (greetings.size() == 2) EXPECT_TRUE(_webManager.SendPacket(OutPing()));
    });

    _webManager.ServerConnect(At(server.Port()));
    auto sent = ping.get_future();
    // A wait of zero only polls the future, so the client goes on being pumped between checks.
    ASSERT_TRUE(PumpUntil([&] { return sent.wait_for(0s) == std::future_status::ready; }));
    EXPECT_EQ(greetings, (std::vector<std::int32_t>{1, 2}));
    // A message keeps the two bytes of a length, left at zero.
    EXPECT_EQ(sent.get(), (std::vector<std::uint8_t>{0x00, 0x00, 0x01, 0x70, 0x00}));

    ASSERT_TRUE(PumpUntil([&] { return !_reasons.empty() && _webManager.Socket() == nullptr; }));
    EXPECT_EQ(_reasons, std::vector<DisconnectReason>{DisconnectReason::Disconnect});
}

}  // namespace
}  // namespace Mitosa::Net
