/*
 * Runs the WebSocket client against echo servers on this machine, over plain TCP and over TLS, and
 * checks what its handlers report. Both kinds of server share one echo loop and differ only in the
 * layers below it. Each test pumps frames until its Record or the client shows the awaited state,
 * then compares the rest. For wss addresses the outcome depends on the server's certificate and on
 * the authority file given to the client.
 */
#include "engine/io/net/web_socket_client.h"

#include <gtest/gtest.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <optional>

#include "engine/io/net/net_io.h"
#include "loopback.h"
#include "test_tls.h"

namespace Mitosa {
namespace {

using namespace std::chrono_literals;
using Testing::LoopbackServer;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Tcp = asio::ip::tcp;

/// Echoes every message in its own kind, and closes with "bye" when asked to by the text "bye".
template <class Stream>
void ServeEcho(websocket::stream<Stream>& ws) {
    ws.accept();
    // The loop has no exit of its own for a connection that is closed or lost: read then throws,
    // and the exception leaves this function for its caller.
    for (;;) {
        // Each read appends to its buffer, so a new one per round keeps the messages apart.
        beast::flat_buffer buffer;
        ws.read(buffer);
        // Only a text message ends the conversation; a binary "bye" is echoed like any other.
        if (ws.got_text() && beast::buffers_to_string(buffer.data()) == "bye") {
            ws.close({websocket::close_code::going_away, "bye"});
            return;
        }
        // Set before the write, because the kind applies to the message that starts next.
        ws.text(ws.got_text());
        ws.write(buffer.data());
    }
}

LoopbackServer::Serve PlainEcho() {
    return [](Tcp::socket& socket) {
        // The stream holds the socket by reference, so the socket still belongs to the caller when
        // the stream is gone.
        websocket::stream<Tcp::socket&> ws(socket);
        ServeEcho(ws);
    };
}

LoopbackServer::Serve SecureEcho(std::string certificate) {
    // The name is captured by value, since the returned function is used after this call has
    // ended.
    return [certificate](Tcp::socket& socket) {
        auto tls = Testing::ServerTls(certificate);
        asio::ssl::stream<Tcp::socket&> secure(socket, tls);
        // The TLS handshake has to finish before ServeEcho can accept the WebSocket one inside it.
        // Each layer refers to the one below, so they are declared from the bottom up and
        // destroyed in reverse.
        secure.handshake(asio::ssl::stream_base::server);
        websocket::stream<asio::ssl::stream<Tcp::socket&>&> ws(secure);
        ServeEcho(ws);
    };
}

/// Everything one client reported, in order.
struct Record {
    int Opened = 0;
    std::vector<std::string> Messages;  // "b:" or "t:" and the bytes
    std::optional<std::string> Error;
    std::optional<std::uint16_t> CloseCode;
    std::string CloseReason;

    // The lambdas hold this Record's address, so it is declared before the client and outlives it.
    // They copy spans and views into strings, because those do not own their bytes.
    WebSocketHandlers Handlers() {
        return {.Opened = [this] { ++Opened; },
                .Binary =
                    [this](std::span<const std::uint8_t> bytes) {
                        Messages.push_back("b:" + std::string(bytes.begin(), bytes.end()));
                    },
                .Text = [this](std::string_view text) { Messages.push_back("t:" + std::string(text)); },
                .Error = [this](std::string_view message) { Error = message; },
                .Closed =
                    [this](std::uint16_t code, std::string_view reason) {
                        CloseCode = code;
                        CloseReason = reason;
                    }};
    }
    // Openings and messages count every time, while an error or a close counts once however often
    // it is reported. Zero therefore means that no handler has run.
    int Reports() const {
        return Opened + static_cast<int>(Messages.size()) + Error.has_value() + CloseCode.has_value();
    }
};

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

class WebSocketClientTest : public Testing::NetTest {};

TEST_F(WebSocketClientTest, ExchangesMessagesInOrderOverWsAndWss) {
    LoopbackServer plain(PlainEcho());
    LoopbackServer secure(SecureEcho("localhost"));
    const std::string urls[] = {
        fmt::format("ws://127.0.0.1:{}/chat", plain.Port()),
        fmt::format("wss://localhost:{}/chat?room=1", secure.Port()),
    };
    for (const auto& url : urls) {
        Record record;
        WebSocketClient client(url, {.CaFile = Testing::TrustedAuthority()}, record.Handlers());
        EXPECT_FALSE(client.SendText("early")) << "nothing is sent before the client opens";
        client.Open();
        // Stops on an error too, so a failed connection shows its message at once instead of
        // running into the deadline.
        ASSERT_TRUE(PumpUntil([&] { return client.IsOpen() || record.Error; })) << url;
        ASSERT_FALSE(record.Error) << url << ": " << *record.Error;

        ASSERT_TRUE(client.SendBinary(Bytes("one")));
        ASSERT_TRUE(client.SendText("two"));
        // 70000 bytes exceed the 65535 that a 16-bit frame length can hold, so the message needs
        // the longer length field or several frames.
        ASSERT_TRUE(client.SendBinary(std::vector<std::uint8_t>(70000, 'x')));
        ASSERT_TRUE(client.SendText("bye"));
        ASSERT_TRUE(PumpUntil([&] { return record.CloseCode.has_value(); })) << url;

        // Four messages went out but three come back: the server answers "bye" by closing, without
        // an echo.
        ASSERT_EQ(record.Messages.size(), 3u) << url;
        EXPECT_EQ(record.Messages[0], "b:one");
        EXPECT_EQ(record.Messages[1], "t:two");
        EXPECT_EQ(record.Messages[2], "b:" + std::string(70000, 'x'));
        // 1001 is going_away, the code that ServeEcho closes with.
        EXPECT_EQ(*record.CloseCode, 1001);
        EXPECT_EQ(record.CloseReason, "bye");
        EXPECT_EQ(record.Opened, 1);
        EXPECT_FALSE(record.Error);
        EXPECT_FALSE(client.IsOpen());
        EXPECT_FALSE(client.SendText("late"));
    }
}

TEST_F(WebSocketClientTest, RefusesWhatItCannotVerifyOrReach) {
    LoopbackServer stranger(SecureEcho("stranger"));
    LoopbackServer elsewhere(SecureEcho("elsewhere"));
    LoopbackServer trusted(SecureEcho("localhost"));
    struct Case {
        const char* Name;
        std::string Url;
        std::string CaFile;
        const char* Says;
    };
    // Says is a piece of text that the reported error must contain. Rows three and four reach the
    // server whose certificate is accepted in the test above, so there the refusal comes from the
    // authority setting alone. The last address has a scheme that ParseNetUrl takes but this
    // client does not.
    const Case cases[] = {
        {"another authority", fmt::format("wss://localhost:{}/", stranger.Port()), Testing::TrustedAuthority(),
         "local issuer"},
        {"another host", fmt::format("wss://localhost:{}/", elsewhere.Port()), Testing::TrustedAuthority(),
         "hostname mismatch"},
        {"the system's authorities", fmt::format("wss://localhost:{}/", trusted.Port()), "", "local issuer"},
        {"a missing authority file", fmt::format("wss://localhost:{}/", trusted.Port()), "/nonexistent/ca.pem",
         "authorities"},
        {"refused", fmt::format("ws://127.0.0.1:{}/", Testing::RefusingPort()), "", "refused"},
        {"not an address", "http://localhost/", "", "Not a WebSocket address"},
    };
    for (const auto& test : cases) {
        Record record;
        WebSocketClient client(test.Url, {.CaFile = test.CaFile}, record.Handlers());
        client.Open();
        ASSERT_TRUE(PumpUntil([&] { return record.Error.has_value(); })) << test.Name;
        EXPECT_EQ(record.Opened, 0) << test.Name;
        EXPECT_NE(record.Error->find(test.Says), std::string::npos) << test.Name << ": " << *record.Error;
        EXPECT_FALSE(client.IsOpen()) << test.Name;
    }
}

TEST_F(WebSocketClientTest, ReportsNothingAfterCloseAndLeavesNothingBehind) {
    LoopbackServer server(PlainEcho());
    const std::size_t descriptors = BaselineDescriptors();
    const std::string url = fmt::format("ws://127.0.0.1:{}/", server.Port());

    Record connecting;
    auto first = std::make_unique<WebSocketClient>(url, WebSocketOptions{}, connecting.Handlers());
    first->Open();
    // Destroyed without Close and before any frame has run, so the destructor alone has to give up
    // the connection and keep the handlers silent.
    first.reset();

    Record open;
    auto second = std::make_unique<WebSocketClient>(url, WebSocketOptions{}, open.Handlers());
    second->Open();
    ASSERT_TRUE(PumpUntil([&] { return second->IsOpen(); }));
    ASSERT_TRUE(second->SendText("echo me"));
    second->Close();
    EXPECT_FALSE(second->IsOpen());
    EXPECT_FALSE(second->SendText("late"));
    second.reset();

    // The server sees a closing handshake and ends the conversation.
    ASSERT_TRUE(PumpUntilQuiet(descriptors));
    ASSERT_TRUE(PumpUntil([&] { return server.OpenConnections() == 0; }));
    EXPECT_EQ(connecting.Reports(), 0);
    // Reports() adds up every kind, so 1 means that neither the echo, an error nor a close came
    // after the opening.
    EXPECT_EQ(open.Reports(), 1) << "only the opening";
}

TEST_F(WebSocketClientTest, ReportsAServerThatGoesAway) {
    LoopbackServer server(PlainEcho());
    Record record;
    WebSocketClient client(fmt::format("ws://127.0.0.1:{}/", server.Port()), {}, record.Handlers());
    client.Open();
    // The server must count the connection as well, or there might be nothing for it to drop.
    ASSERT_TRUE(PumpUntil([&] { return client.IsOpen() && server.OpenConnections() == 1; }));
    server.DropConnections();
    ASSERT_TRUE(PumpUntil([&] { return record.Error.has_value(); }));
    EXPECT_FALSE(client.IsOpen());
    // A connection that is lost comes as an Error. Closed, with its code, belongs to a closing
    // handshake such as the one after "bye".
    EXPECT_FALSE(record.CloseCode);
}

}  // namespace
}  // namespace Mitosa
