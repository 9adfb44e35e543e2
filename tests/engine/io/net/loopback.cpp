#include "loopback.h"

#include <sys/socket.h>

#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <filesystem>

#include "engine/base/frame_scheduler.h"
#include "engine/io/net/net_io.h"

namespace Mitosa::Testing {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;

bool NetTest::PumpUntil(const std::function<bool()>& done, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        FrameScheduler::Current().Run(FrameStep::Update);
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
}

std::size_t NetTest::BaselineDescriptors() {
    NetIo::Current();
    return OpenDescriptors();
}

bool NetTest::PumpUntilQuiet(std::size_t descriptors) {
    return PumpUntil([&] { return NetIo::Current().LiveEndpoints() == 0 && OpenDescriptors() <= descriptors; });
}

std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

std::uint16_t RefusingPort() {
    asio::io_context io;
    Tcp::acceptor acceptor(io, Tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return acceptor.local_endpoint().port();
}

LoopbackServer::LoopbackServer(Serve serve)
    : _serve(std::move(serve)), _acceptor(_io, Tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    _port = _acceptor.local_endpoint().port();
    _acceptThread = std::thread([this] { Accept(); });
}

LoopbackServer::~LoopbackServer() {
    // A blocking accept or read returns once its socket is shut down.
    ::shutdown(_acceptor.native_handle(), SHUT_RDWR);
    _acceptThread.join();
    DropConnections();
    for (auto& thread : _threads) thread.join();
}

std::size_t LoopbackServer::OpenConnections() {
    const std::lock_guard lock(_lock);
    return _connections.size();
}

void LoopbackServer::DropConnections() {
    const std::lock_guard lock(_lock);
    for (const auto& connection : _connections) ::shutdown(connection->native_handle(), SHUT_RDWR);
}

void LoopbackServer::Accept() {
    for (;;) {
        auto socket = std::make_shared<Tcp::socket>(_io);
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
                // The client left in the middle, which is what several tests do.
            }
            const std::lock_guard lock(_lock);
            std::erase(_connections, socket);
            boost::system::error_code ignored;
            socket->close(ignored);
        });
    }
}

void Echo(Tcp::socket& socket) {
    std::array<char, 4096> buffer{};
    for (;;) {
        boost::system::error_code error;
        const std::size_t count = socket.read_some(asio::buffer(buffer), error);
        if (error) return;
        asio::write(socket, asio::buffer(buffer.data(), count));
    }
}

}  // namespace Mitosa::Testing
