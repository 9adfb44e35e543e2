// An engine to pump and servers on this machine for the network tests.
#pragma once

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/services.h"

namespace Mitosa::Testing {

/// A fresh engine per test, whose main thread is the test's.
class NetTest : public ::testing::Test {
protected:
    /// Runs frames until `done` holds; false when it did not within the deadline.
    static bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds deadline = std::chrono::seconds(10));

    /// The descriptors open once the engine's network thread runs: what is left when every socket has gone.
    static std::size_t BaselineDescriptors();

    /// Waits until every socket of the engine is gone, with its completions and its descriptor.
    static bool PumpUntilQuiet(std::size_t descriptors);

    std::unique_ptr<Services> _engine = std::make_unique<Services>();
};

/// How many descriptors the process has open.
std::size_t OpenDescriptors();

/// A port on loopback where nothing listens.
std::uint16_t RefusingPort();

/// Accepts TCP connections on an ephemeral loopback port and runs `serve` for each on a thread of its own, with
/// blocking calls. Ending the server shuts every connection down and joins the threads.
class LoopbackServer {
public:
    using Serve = std::function<void(boost::asio::ip::tcp::socket&)>;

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

private:
    void Accept();

    Serve _serve;
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    std::uint16_t _port = 0;
    std::atomic<int> _accepted = 0;
    std::mutex _lock;
    std::vector<std::shared_ptr<boost::asio::ip::tcp::socket>> _connections;
    std::vector<std::thread> _threads;
    std::thread _acceptThread;
};

/// Sends back whatever arrives, until the client leaves.
void Echo(boost::asio::ip::tcp::socket& socket);

}  // namespace Mitosa::Testing
