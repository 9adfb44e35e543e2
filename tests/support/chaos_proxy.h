// A bad line between a client and a server on this machine: it mangles what the server sends and cuts
// connections when told.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace Mitosa::Testing {

/// Listens on an ephemeral loopback port and relays each connection to `targetPort` on loopback. What the client
/// sends goes through as it is. What the server sends is cut into frames (a u16 length that counts itself, then
/// the body); each frame is mutated with the chance `SetMutationRate` gives: a bit flipped, its ids, a count, a text
/// length or a wider field inside it replaced, bytes inserted or deleted, cut short, or sent twice. The length
/// prefix always tells the truth about what follows, as on TCP, which never garbles a stream: a broken prefix would
/// leave every later frame out of step. Every choice comes from the seed. Runs on a thread of its own until it ends.
class ChaosProxy {
public:
    explicit ChaosProxy(std::uint16_t targetPort, std::uint32_t seed = 1);
    ~ChaosProxy();
    ChaosProxy(const ChaosProxy&) = delete;
    ChaosProxy& operator=(const ChaosProxy&) = delete;

    std::uint16_t Port() const { return _port; }
    /// Relays the connections that come from now on to another port.
    void SetTargetPort(std::uint16_t port) { _targetPort = port; }
    /// The chance, from 0 to 1, that a frame from the server is mutated.
    void SetMutationRate(double rate) { _mutationRate = rate; }
    /// Closes every connection at once, both sides, as a line that goes down.
    void DropAll();

    std::uint64_t FramesMutated() const { return _mutated; }
    std::uint64_t ConnectionsDropped() const { return _dropped; }

    /// Mutates one whole frame, its length prefix included, in one of the ways above.
    static void Mutate(std::vector<std::uint8_t>& frame, std::mt19937& random);

private:
    class Pipe;
    struct Link;

    void Accept();

    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    std::uint16_t _port;
    std::atomic<std::uint16_t> _targetPort;
    std::atomic<double> _mutationRate{0.0};
    std::atomic<std::uint64_t> _mutated{0};
    std::atomic<std::uint64_t> _dropped{0};
    std::mt19937 _random;
    std::vector<std::shared_ptr<Link>> _links;
    std::thread _thread;
};

}  // namespace Mitosa::Testing
