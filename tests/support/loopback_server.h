// Servers on this machine for the tests that talk over TCP, and what the process has open.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Mitosa::Testing {

/// Accepts TCP connections on an ephemeral loopback port and runs `serve` for each on a thread of its own, with
/// blocking calls. Ending the server shuts every connection down and joins the threads.
class LoopbackServer {
public:
    using Socket = boost::asio::ip::tcp::socket;
    using Serve = std::function<void(Socket&)>;

    explicit LoopbackServer(Serve serve);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::uint16_t Port() const { return _port; }
    int Accepted() const { return _accepted; }
    /// Connections accepted still being served.
    std::size_t OpenConnections();
    /// Shuts down the connections that are open, as a server that goes away would.
    void DropConnections();

    /// Writes `bytes`, each byte on its own when `oneByteAtATime`.
    static void Send(Socket& socket, const std::vector<std::uint8_t>& bytes, bool oneByteAtATime = false);
    /// Reads until the client leaves; the bytes it sent.
    static std::vector<std::uint8_t> ReadToEnd(Socket& socket);

private:
    void Accept();

    Serve _serve;
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    std::uint16_t _port = 0;
    std::atomic<int> _accepted = 0;
    std::mutex _lock;
    std::vector<std::shared_ptr<Socket>> _connections;
    std::vector<std::thread> _threads;
    std::thread _acceptThread;
};

/// Sends back whatever arrives, until the client leaves.
void Echo(LoopbackServer::Socket& socket);

/// A port on loopback where nothing listens.
std::uint16_t RefusingPort();
/// How many descriptors the process has open, and how many threads run in it.
std::size_t OpenDescriptors();
std::size_t RunningThreads();

}  // namespace Mitosa::Testing
