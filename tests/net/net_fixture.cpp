#include "net_fixture.h"

#include <sys/socket.h>

#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <filesystem>

#include "engine/base/services.h"
#include "model/app/app_access.h"
#include "net/manager/network_manager_service.h"

namespace Mitosa::Testing {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;

std::vector<std::uint8_t> ServerFrame(std::uint8_t module, std::uint8_t message, std::vector<std::uint8_t> payload) {
    const std::size_t length = payload.size() + 4;
    std::vector<std::uint8_t> frame{static_cast<std::uint8_t>(length & 0xFF), static_cast<std::uint8_t>(length >> 8),
                                    module, message};
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

std::vector<std::uint8_t> KeyFrame(std::int32_t randomInt) {
    const auto value = static_cast<std::uint32_t>(randomInt);
    return ServerFrame(
        0x00, 0x00,
        {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
         static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24), 0, 0, 0, 0, 0, 0, 0, 0});
}

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

ScriptedServer::ScriptedServer(Serve serve)
    : _serve(std::move(serve)), _acceptor(_io, Tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    _port = _acceptor.local_endpoint().port();
    _acceptThread = std::thread([this] { Accept(); });
}

ScriptedServer::~ScriptedServer() {
    // A blocking accept or read returns once its socket is shut down.
    ::shutdown(_acceptor.native_handle(), SHUT_RDWR);
    _acceptThread.join();
    DropConnections();
    for (auto& thread : _threads) thread.join();
}

std::size_t ScriptedServer::OpenConnections() {
    const std::lock_guard lock(_lock);
    return _connections.size();
}

void ScriptedServer::DropConnections() {
    const std::lock_guard lock(_lock);
    for (const auto& connection : _connections) ::shutdown(connection->native_handle(), SHUT_RDWR);
}

void ScriptedServer::Send(Socket& socket, const std::vector<std::uint8_t>& bytes, bool oneByteAtATime) {
    if (!oneByteAtATime) {
        asio::write(socket, asio::buffer(bytes));
        return;
    }
    socket.set_option(Tcp::no_delay(true));
    for (const std::uint8_t byte : bytes) asio::write(socket, asio::buffer(&byte, 1));
}

std::vector<std::uint8_t> ScriptedServer::ReadToEnd(Socket& socket) {
    std::vector<std::uint8_t> received;
    std::array<std::uint8_t, 4096> buffer{};
    for (;;) {
        boost::system::error_code error;
        const std::size_t count = socket.read_some(asio::buffer(buffer), error);
        if (error) return received;
        received.insert(received.end(), buffer.begin(), buffer.begin() + static_cast<long>(count));
    }
}

void ScriptedServer::Accept() {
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
            const std::lock_guard lock(_lock);
            std::erase(_connections, socket);
            boost::system::error_code ignored;
            socket->close(ignored);
        });
    }
}

std::uint16_t RefusingPort() {
    asio::io_context io;
    Tcp::acceptor acceptor(io, Tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return acceptor.local_endpoint().port();
}

std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

std::size_t RunningThreads() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

Net::ServerConfig LoopbackServerConfig(std::uint16_t port) {
    Net::ServerConfig server;
    server.cluster = Net::ClusterEnum::Eu;
    server.id = 1;
    server.ip = "127.0.0.1";
    server.port = port;
    return server;
}

NetFixture::NetFixture() : _engine(std::make_unique<Engine>(EngineOptions{.VirtualClock = true})) {
    Model::AppAccess::Publish(_network, _room);
    _subscriptions.push_back(_network.SocketState.Subscribe([this](Net::NetState state) { _states.push_back(state); }));
    _subscriptions.push_back(
        _network.OnDisconnected.Subscribe([this](Net::DisconnectReason reason) { _reasons.push_back(reason); }));
    _manager = &Net::ProvideNetworkManager();
    _states.clear();
}

NetFixture::~NetFixture() {
    for (const auto& subscription : _subscriptions) subscription.Dispose();
    Model::AppAccess::Withdraw();
    _engine.reset();
}

bool NetFixture::PumpUntil(const std::function<bool()>& done, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        _engine->Step(0.0);
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::yield();
    }
}

void NetFixture::Advance(double seconds) {
    _engine->Step(seconds);
}

bool NetFixture::PumpUntilDisconnected() {
    const std::size_t before = _reasons.size();
    return PumpUntil([&] { return _reasons.size() > before && _manager->Socket() == nullptr; });
}

}  // namespace Mitosa::Testing
