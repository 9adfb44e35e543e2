// A slow network between a client and a server on this machine.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace Mitosa::Testing {

/// Listens on an ephemeral loopback port and relays each connection to `targetPort` on loopback. Every chunk that
/// it reads, in either direction, is held for a delay drawn afresh from [delay − jitter, delay + jitter] and yet
/// never overtakes the chunk before it, as on a slow line whose latency wanders but which keeps the stream in order.
/// A side that closes is closed on the other side once what it sent has gone through. Runs on a thread of its own
/// until it ends.
class DelayProxy {
public:
    using Duration = std::chrono::steady_clock::duration;

    DelayProxy(std::uint16_t targetPort, Duration delay, Duration jitter, std::uint32_t seed = 1);
    ~DelayProxy();
    DelayProxy(const DelayProxy&) = delete;
    DelayProxy& operator=(const DelayProxy&) = delete;

    std::uint16_t Port() const { return _port; }
    /// Relays the connections that come from now on to another port, for a server that must be told the proxy's
    /// port before its own is known.
    void SetTargetPort(std::uint16_t port) { _targetPort = port; }

private:
    class Pipe;
    struct Link;

    void Accept();
    Duration NextDelay();

    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    std::uint16_t _port;
    std::atomic<std::uint16_t> _targetPort;
    Duration _delay;
    Duration _jitter;
    std::mt19937 _random;
    std::vector<std::shared_ptr<Link>> _links;
    std::thread _thread;
};

}  // namespace Mitosa::Testing
