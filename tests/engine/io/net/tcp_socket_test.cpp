/*
 * Runs TCP sockets against servers on this machine and checks what their handlers report: bytes in
 * order, one end per connection, and silence after Close. Results arrive while engine frames run,
 * so the tests wait for them with PumpUntil instead of expecting them right after a call. A Record
 * collects the reports of one socket. Several tests also compare the number of open descriptors or
 * live endpoints with an earlier or expected count, to see that closed sockets leave nothing
 * behind.
 */
#include "engine/io/net/tcp_socket.h"

#include <gtest/gtest.h>

#include <boost/asio/write.hpp>

#include <optional>

#include "engine/io/net/net_io.h"
#include "loopback.h"

namespace Mitosa {
namespace {

using namespace std::chrono_literals;
using Testing::LoopbackServer;
namespace asio = boost::asio;

/// Everything one socket reported, in order.
struct Record {
    int Connected = 0;
    std::vector<std::uint8_t> Bytes;
    int Receives = 0;
    // Empty until the socket reports its end, which is what the tests wait on.
    std::optional<TcpEnd> End;
    std::string Message;
    int Ends = 0;

    // The handlers hold this Record's address, so it must stay in place for as long as they can
    // run. The tests declare it before the socket, which is then destroyed first.
    TcpHandlers Handlers() {
        return {.Connected = [this] { ++Connected; },
                .Received =
                    [this](std::span<const std::uint8_t> bytes) {
                        ++Receives;
                        // Appended, because the stream may split or join frames: one call here
                        // need not match one Send.
                        Bytes.insert(Bytes.end(), bytes.begin(), bytes.end());
                    },
                .Ended =
                    [this](TcpEnd end, std::string_view message) {
                        ++Ends;
                        End = end;
                        Message = message;
                    }};
    }
};

using Bytes = std::vector<std::uint8_t>;

// Byte i is seed + 7 * i modulo 256, so Frame(3, 250) is 250, 1, 8. Frames with different seeds
// start differently, which makes swapped or lost frames show up in a comparison.
std::vector<std::uint8_t> Frame(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> frame(size);
    for (std::size_t i = 0; i < size; ++i) frame[i] = static_cast<std::uint8_t>(seed + i * 7);
    return frame;
}

class TcpSocketTest : public Testing::NetTest {};

TEST_F(TcpSocketTest, EchoesFramesInOrderThroughALiteralAndAResolvedName) {
    LoopbackServer server(Testing::Echo);
    for (const char* host : {"127.0.0.1", "localhost"}) {
        Record record;
        TcpSocket socket(record.Handlers());
        EXPECT_FALSE(socket.Send(Bytes{1, 2, 3})) << "nothing is sent before the connection opens";
        socket.Connect(host, server.Port(), 5s);
        ASSERT_TRUE(PumpUntil([&] { return socket.IsConnected(); })) << host;

        // Large frames go out whole and in order, however the stream splits them; small ones between them go
        // out in buffers that held larger frames before.
        std::vector<std::uint8_t> expected;
        for (std::uint8_t i = 0; i < 40; ++i) {
            // Even rounds send just over 100000 bytes and odd ones a few: i = 0 gives 100000
            // bytes, i = 1 gives 4 and i = 39 gives 42.
            const auto frame = Frame(i % 2 == 0 ? 100000 + i : 3 + i, i);
            expected.insert(expected.end(), frame.begin(), frame.end());
            ASSERT_TRUE(socket.Send(frame));
            // Every eighth round lets the echo catch up, so no more than eight frames are under
            // way at once.
            if (i % 8 == 7) ASSERT_TRUE(PumpUntil([&] { return record.Bytes.size() >= expected.size(); })) << host;
        }
        ASSERT_TRUE(PumpUntil([&] { return record.Bytes.size() >= expected.size(); })) << host;
        EXPECT_EQ(record.Bytes, expected);
        EXPECT_EQ(record.Connected, 1);
        EXPECT_EQ(record.Ends, 0);
    }
}

TEST_F(TcpSocketTest, DeliversAStreamThatArrivesOneByteAtATime) {
    // The server's function reads this by reference, so it is declared before the server and
    // destroyed after it.
    const std::vector<std::uint8_t> payload = Frame(64, 3);
    LoopbackServer server([&](asio::ip::tcp::socket& peer) {
        // Without no_delay the system could hold back the small writes and join them into larger
        // segments.
        peer.set_option(asio::ip::tcp::no_delay(true));
        for (const std::uint8_t byte : payload) asio::write(peer, asio::buffer(&byte, 1));
    });
    Record record;
    TcpSocket socket(record.Handlers());
    socket.Connect("127.0.0.1", server.Port(), 5s);
    ASSERT_TRUE(PumpUntil([&] { return record.Bytes.size() >= payload.size(); }));
    EXPECT_EQ(record.Bytes, payload);
    // The client may still find several bytes waiting and get them in one span, so the number of
    // calls is not fixed at 64.
    EXPECT_GE(record.Receives, 1);
}

TEST_F(TcpSocketTest, ReportsEachWayAConnectionEnds) {
    LoopbackServer hangsUp([](asio::ip::tcp::socket&) {});
    LoopbackServer echo(Testing::Echo);
    struct Case {
        const char* Name;
        std::uint16_t Port;
        TcpEnd End;
        bool Opens;
        std::function<void()> AfterOpen;
    };
    // Opens tells whether Connected must have been reported. It is true even for the server that
    // closes at once, since that connection was established before it ended.
    const Case cases[] = {
        {"refused", Testing::RefusingPort(), TcpEnd::ConnectFailed, false, {}},
        {"server closes at once", hangsUp.Port(), TcpEnd::ClosedByPeer, true, {}},
        {"server goes away", echo.Port(), TcpEnd::ClosedByPeer, true,
         [&] {
             // The client can be connected before the server has accepted, and until then the
             // server would have no connection to drop.
             ASSERT_TRUE(PumpUntil([&] { return echo.OpenConnections() == 1; }));
             echo.DropConnections();
         }},
    };
    for (const auto& test : cases) {
        Record record;
        TcpSocket socket(record.Handlers());
        socket.Connect("127.0.0.1", test.Port, 5s);
        // Only the case that acts on an open connection waits for one. With the server that closes
        // at once, the socket could open and end between two checks, and IsConnected might never
        // be seen true.
        if (test.AfterOpen) {
            ASSERT_TRUE(PumpUntil([&] { return socket.IsConnected(); })) << test.Name;
            test.AfterOpen();
        }
        ASSERT_TRUE(PumpUntil([&] { return record.End.has_value(); })) << test.Name;
        EXPECT_EQ(*record.End, test.End) << test.Name << ": " << record.Message;
        EXPECT_EQ(record.Connected, test.Opens ? 1 : 0) << test.Name;
        EXPECT_FALSE(socket.IsConnected()) << test.Name;
        EXPECT_FALSE(socket.Send(Bytes{1})) << test.Name;
        // The end is reported once, and the socket is silent after it.
        ASSERT_TRUE(PumpUntil([] { return NetIo::Current().LiveEndpoints() == 1; })) << test.Name;
        // Counted after at least one more frame has run, so that a second report has had a chance
        // to arrive.
        EXPECT_EQ(record.Ends, 1) << test.Name;
    }
}

TEST_F(TcpSocketTest, ReportsNothingAfterClose) {
    LoopbackServer server(Testing::Echo);
    // Counted with the server already built, so its own descriptors belong to the baseline and
    // those of the connections come on top.
    const std::size_t descriptors = BaselineDescriptors();

    // Closed while the connect is on its way: the connect is cancelled and the descriptor freed.
    Record connecting;
    auto first = std::make_unique<TcpSocket>(connecting.Handlers());
    first->Connect("127.0.0.1", server.Port(), 5s);
    first->Close();

    // Closed with an echo on its way back, then dropped.
    Record open;
    auto second = std::make_unique<TcpSocket>(open.Handlers());
    second->Connect("127.0.0.1", server.Port(), 5s);
    ASSERT_TRUE(PumpUntil([&] { return second->IsConnected(); }));
    ASSERT_TRUE(second->Send(Frame(1000, 1)));
    second->Close();
    EXPECT_FALSE(second->IsConnected());
    EXPECT_FALSE(second->Send(Bytes{1}));
    second.reset();
    first.reset();

    ASSERT_TRUE(PumpUntilQuiet(descriptors));
    EXPECT_EQ(connecting.Connected + connecting.Receives + connecting.Ends, 0);
    // Connected is left out of the sum, because this socket did open before it was closed.
    EXPECT_EQ(open.Receives + open.Ends, 0);
}

TEST_F(TcpSocketTest, AHandlerMayDestroyItsOwnSocket) {
    LoopbackServer server(Testing::Echo);
    std::unique_ptr<TcpSocket> socket;
    int received = 0;
    // The lambdas refer to the pointer and not to the socket, so they can be written before the
    // socket exists. Connected sends ten bytes, and their echo triggers Received, which destroys
    // the socket while its own handler is still running.
    socket = std::make_unique<TcpSocket>(TcpHandlers{.Connected = [&] { socket->Send(Frame(10, 0)); },
                                                     .Received =
                                                         [&](std::span<const std::uint8_t>) {
                                                             ++received;
                                                             // Kept as the last statement: the lambda may be
                                                             // destroyed together with the socket, so nothing
                                                             // captured may be used after it.
                                                             socket.reset();
                                                         },
                                                     .Ended = {}});
    socket->Connect("127.0.0.1", server.Port(), 5s);
    ASSERT_TRUE(PumpUntil([&] { return socket == nullptr; }));
    ASSERT_TRUE(PumpUntil([] { return NetIo::Current().LiveEndpoints() == 0; }));
    // Even if the ten bytes came back in parts, the first part ends the socket, so no second call
    // may follow.
    EXPECT_EQ(received, 1);
}

TEST_F(TcpSocketTest, AHundredConnectionsLeaveNoDescriptorBehind) {
    LoopbackServer server(Testing::Echo);
    const std::size_t descriptors = BaselineDescriptors();
    // Close is not called: each round ends by destroying an open socket, so the destructor alone
    // has to release the connection.
    for (int i = 0; i < 100; ++i) {
        Record record;
        TcpSocket socket(record.Handlers());
        socket.Connect("127.0.0.1", server.Port(), 5s);
        ASSERT_TRUE(PumpUntil([&] { return socket.IsConnected(); })) << i;
        ASSERT_TRUE(socket.Send(Bytes{static_cast<std::uint8_t>(i)}));
        ASSERT_TRUE(PumpUntil([&] { return !record.Bytes.empty(); })) << i;
    }
    EXPECT_EQ(server.Accepted(), 100);
    EXPECT_TRUE(PumpUntilQuiet(descriptors)) << Testing::OpenDescriptors() << " open, " << descriptors << " before";
}

TEST_F(TcpSocketTest, TheEndOfTheEngineClosesSocketsThatAreStillOpen) {
    LoopbackServer server(Testing::Echo);
    const std::size_t descriptors = BaselineDescriptors();
    Record record;
    auto socket = std::make_unique<TcpSocket>(record.Handlers());
    socket->Connect("127.0.0.1", server.Port(), 5s);
    ASSERT_TRUE(PumpUntil([&] { return socket->IsConnected(); }));
    ASSERT_TRUE(socket->Send(Frame(100, 0)));

    // The engine goes away while the connection is open and the echo may still be on its way. The
    // socket object outlives it, and its methods must still answer.
    _engine.reset();
    EXPECT_FALSE(socket->IsConnected());
    EXPECT_FALSE(socket->Send(Bytes{1}));
    socket->Close();
    socket.reset();
    // The server's side of the connection closes on its own thread once it sees the end.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // There is no engine left to pump, so this waits in a plain loop with its own deadline instead
    // of PumpUntil.
    while (Testing::OpenDescriptors() > descriptors && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_LE(Testing::OpenDescriptors(), descriptors);
}

}  // namespace
}  // namespace Mitosa
