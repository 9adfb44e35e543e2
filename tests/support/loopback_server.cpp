/*
 * Runs a blocking TCP server for tests, with one thread that accepts and one per connection that
 * runs the given function. The list of open connections is shared under `_lock`: the accept thread
 * adds to it, each serving thread removes its own entry, and dropping shuts down what is left.
 * Small helpers beside it echo, find a refusing port and count what the process has open.
 */
#include "support/loopback_server.h"

#include <sys/socket.h>

#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <filesystem>

namespace Mitosa::Testing {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;

LoopbackServer::LoopbackServer(Serve serve)
    : _serve(std::move(serve)), _acceptor(_io, Tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    _port = _acceptor.local_endpoint().port();
    _acceptThread = std::thread([this] { Accept(); });
}

LoopbackServer::~LoopbackServer() {
    // A blocking accept or read returns once its socket is shut down.
    ::shutdown(_acceptor.native_handle(), SHUT_RDWR);
    // Joined first, so that no connection or thread can be added while the rest are shut down and
    // joined.
    _acceptThread.join();
    DropConnections();
    // Joined without `_lock`, which each serving thread needs to take itself off the list.
    for (auto& thread : _threads) thread.join();
}

std::size_t LoopbackServer::OpenConnections() {
    const std::lock_guard lock(_lock);
    return _connections.size();
}

// Shuts down but does not close: the blocked serving thread wakes, and closes its own socket.
void LoopbackServer::DropConnections() {
    const std::lock_guard lock(_lock);
    for (const auto& connection : _connections) ::shutdown(connection->native_handle(), SHUT_RDWR);
}

void LoopbackServer::Send(Socket& socket, const std::vector<std::uint8_t>& bytes, bool oneByteAtATime) {
    if (!oneByteAtATime) {
        asio::write(socket, asio::buffer(bytes));
        return;
    }
    // Without this, Nagle's algorithm could gather the single bytes into larger segments.
    socket.set_option(Tcp::no_delay(true));
    for (const std::uint8_t byte : bytes) asio::write(socket, asio::buffer(&byte, 1));
}

std::vector<std::uint8_t> LoopbackServer::ReadToEnd(Socket& socket) {
    std::vector<std::uint8_t> received;
    std::array<std::uint8_t, 4096> buffer{};
    for (;;) {
        boost::system::error_code error;
        const std::size_t count = socket.read_some(asio::buffer(buffer), error);
        // A reset counts as the end just like an orderly close, and what came before it is kept.
        if (error) return received;
        received.insert(received.end(), buffer.begin(), buffer.begin() + static_cast<long>(count));
    }
}

void LoopbackServer::Accept() {
    for (;;) {
        auto socket = std::make_shared<Socket>(_io);
        boost::system::error_code error;
        _acceptor.accept(*socket, error);
        if (error) return;
        ++_accepted;
        const std::lock_guard lock(_lock);
        _connections.push_back(socket);
        _threads.emplace_back([this, socket] {
            try {
                _serve(*socket);
            } catch (const std::exception&) {
                // The client left in the middle, which several tests make it do.
            }
            // Erasing and closing under one lock keeps `DropConnections` from using a descriptor
            // that is already closed.
            const std::lock_guard lock(_lock);
            std::erase(_connections, socket);
            boost::system::error_code ignored;
            socket->close(ignored);
        });
    }
}

void Echo(LoopbackServer::Socket& socket) {
    std::array<char, 4096> buffer{};
    for (;;) {
        boost::system::error_code error;
        const std::size_t count = socket.read_some(asio::buffer(buffer), error);
        if (error) return;
        // Throws when the client has gone; in a serving thread the catch in `Accept` takes it.
        asio::write(socket, asio::buffer(buffer.data(), count));
    }
}

std::uint16_t RefusingPort() {
    asio::io_context io;
    Tcp::acceptor acceptor(io, Tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    // The acceptor closes on return, which leaves the port with no listener.
    return acceptor.local_endpoint().port();
}

namespace {

std::size_t CountEntries(const char* folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

}  // namespace

// The listing holds a descriptor of its own while it counts, so compare two results with each
// other.
std::size_t OpenDescriptors() {
    return CountEntries("/proc/self/fd");
}

std::size_t RunningThreads() {
    return CountEntries("/proc/self/task");
}

}  // namespace Mitosa::Testing
