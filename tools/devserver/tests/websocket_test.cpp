// The game over WebSocket, as the browser transport speaks it: a frame with zeroed length bytes out, a bare body
// in.
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "devserver/dev_server.h"
#include "protocol/codec/packet_decoder.h"
#include "protocol/codec/packet_encoder.h"
#include "protocol/packets/in/login_packets.h"
#include "protocol/packets/in/profile_packets.h"
#include "protocol/packets/in/room_packets.h"
#include "protocol/packets/out/login_requests.h"
#include "raw_client.h"
#include "support/log_watch.h"

namespace Mitosa::DevServer {
namespace {

namespace websocket = boost::beast::websocket;
using boost::asio::ip::tcp;

/// Connects and writes at once, as loopback allows, and reads with a deadline.
class WebSocketClient {
public:
    // Connecting and the handshake block, so a constructed client is ready for use. Binary mode
    // matters because WebSocket text must be valid UTF-8, which packet bytes need not be.
    explicit WebSocketClient(std::uint16_t port) : _stream(_io) {
        _stream.next_layer().connect({boost::asio::ip::make_address_v4("127.0.0.1"), port});
        _stream.handshake("127.0.0.1", "/");
        _stream.binary(true);
    }

    void Send(const Net::INetOutPacket& packet) {
        // A WebSocket message carries its own bounds, so the frame's length bytes stay zero and
        // the whole message is written at once.
        const auto message = Net::EncodePacket(packet, Net::FrameLength::Zero);
        ASSERT_TRUE(message);
        _stream.write(boost::asio::buffer(*message));
    }

    // Writes the bytes as one message without the encoder, for input that is no valid packet.
    void SendRaw(std::span<const std::uint8_t> bytes) {
        _stream.write(boost::asio::buffer(bytes.data(), bytes.size()));
    }

    /// Skips other kinds until one of kind T comes; throws when none comes in time.
    template <class T>
    std::unique_ptr<T> WaitFor() {
        // One deadline covers the whole call. Skipped packets do not extend it, so a steady stream
        // of other kinds still ends in the exception.
        const auto deadline = std::chrono::steady_clock::now() + Testing::kPatience;
        while (true) {
            // A new buffer for each message, since a read appends to what the buffer already
            // holds.
            boost::beast::flat_buffer buffer;
            bool done = false;
            boost::beast::error_code error;
            _stream.async_read(buffer, [&](boost::beast::error_code e, std::size_t) {
                error = e;
                done = true;
            });
            // The context counts as stopped once it has run out of work, and run_until would then
            // return at once without reading. The restart makes it usable for each further
            // message.
            _io.restart();
            _io.run_until(deadline);
            if (!done || error) throw std::runtime_error("no message in time");
            const auto* bytes = static_cast<const std::uint8_t*>(buffer.data().data());
            std::unique_ptr<Net::Packet> packet =
                Net::DecodePacket(std::span(bytes, buffer.size()), static_cast<int>(buffer.size()));
            // Ownership moves to the result only after the cast has succeeded. A packet of another
            // kind is freed at the end of the pass, and a null packet fails the cast and is
            // skipped too.
            if (auto* typed = dynamic_cast<T*>(packet.get())) {
                packet.release();
                return std::unique_ptr<T>(typed);
            }
        }
    }

private:
    // Must stay above _stream, which is built from it and has to be destroyed before it.
    boost::asio::io_context _io;
    websocket::stream<tcp::socket> _stream;
};

TEST(WebSocket, LogsInJoinsARoomAndAnswersPings) {
    Mitosa::Testing::ExpectLog("too short for a packet");
    DevServer server({.Seed = 2, .Bots = 1});
    server.Start();
    WebSocketClient client(server.WebSocketPort());
    const auto key = client.WaitFor<Net::KeyPacket>();
    // One byte is too short for a packet. The server is expected to log it and keep the
    // connection, which the log-in over the same socket then proves.
    const std::uint8_t stray = 0;
    client.SendRaw(std::span(&stray, 1));
    client.Send(Net::RequestAuthLogin(19, 1, "web", key->randomInt, -1, Net::RoomType::FFA, 0));
    const auto answer = client.WaitFor<Net::ResponseAuthLoginPacket>();
    EXPECT_EQ(answer->Result, Net::ResponseAuthLoginPacket::RESULT_OK);
    EXPECT_EQ(client.WaitFor<Net::RoomJoinedPacket>()->roomId, 1);
    // The result needs no check, because WaitFor throws when the packet does not come.
    client.WaitFor<Net::RoomJoinEndPacket>();
    client.Send(Net::OutPing());
    EXPECT_TRUE(client.WaitFor<Net::PongPacket>());
}

TEST(WebSocket, TheServerListNamesThePlainAddress) {
    DevServer server({.Bots = 0});
    server.Start();
    const std::string answer = Testing::HttpGet(server.HttpPort(), "/serverlist.php");
    EXPECT_NE(answer.find(fmt::format("\"ws\":\"ws://127.0.0.1:{}/\"", server.WebSocketPort())), std::string::npos)
        << answer;
}

}  // namespace
}  // namespace Mitosa::DevServer
