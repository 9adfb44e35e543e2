/*
 * Builds the frames that scripted servers send and drives a real network manager frame by frame.
 * Socket work happens in real time while the engine's clock stands still, so waiting means running
 * frames until a condition holds. State changes and disconnect reasons are collected through
 * subscriptions for tests to compare.
 */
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

// The length is little-endian and counts its own two bytes and the ids: a payload of 3 gives 07
// 00. Payloads above 65531 bytes would not fit.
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

Net::ServerConfig LoopbackServerConfig(std::uint16_t port) {
    Net::ServerConfig server;
    server.cluster = Net::ClusterEnum::Eu;
    server.id = 1;
    server.ip = "127.0.0.1";
    server.port = port;
    return server;
}

// The models are published before the manager is provided, and states recorded during set-up are
// dropped.
NetFixture::NetFixture() : _engine(std::make_unique<Engine>(EngineOptions{.VirtualClock = true})) {
    Model::AppAccess::Publish(_network, _room);
    _subscriptions.push_back(_network.SocketState.Subscribe([this](Net::NetState state) { _states.push_back(state); }));
    _subscriptions.push_back(
        _network.OnDisconnected.Subscribe([this](Net::DisconnectReason reason) { _reasons.push_back(reason); }));
    _manager = &Net::ProvideNetworkManager();
    _states.clear();
}

// The engine is declared first and would otherwise be destroyed last, after the models; the reset
// ends it while they still exist.
NetFixture::~NetFixture() {
    for (const auto& subscription : _subscriptions) subscription.Dispose();
    Model::AppAccess::Withdraw();
    _engine.reset();
}

bool NetFixture::PumpUntil(const std::function<bool()>& done, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        // Passes no virtual time, so waiting cannot trigger a timeout in the manager.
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
    // Disconnects recorded earlier do not count.
    const std::size_t before = _reasons.size();
    return PumpUntil([&] { return _reasons.size() > before && _manager->Socket() == nullptr; });
}

}  // namespace Mitosa::Testing
