// An engine on a virtual clock with the network manager and its models, and scripted game servers on loopback.
#pragma once

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/engine.h"
#include "model/room/network_model.h"
#include "model/room/room_model.h"
#include "net/manager/network_manager.h"
#include "protocol/ids/net_state.h"
#include "support/loopback_server.h"

namespace Mitosa::Testing {

/// The bytes of one frame as the server sends it: the total length, the id bytes, then `payload`.
std::vector<std::uint8_t> ServerFrame(std::uint8_t module, std::uint8_t message,
                                      std::vector<std::uint8_t> payload = {});
/// The greeting: the number to send back, then two i32 that the client skips.
std::vector<std::uint8_t> KeyFrame(std::int32_t randomInt);
std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts);

/// The scripted game servers of these tests.
using ScriptedServer = LoopbackServer;

/// A TCP server entry for a loopback port.
Net::ServerConfig LoopbackServerConfig(std::uint16_t port);

/// A fresh engine per test on a virtual clock, with the shared network and room models published and the network
/// manager provided and driven by the frame loop. Frames are run with no time passing unless a test says so.
class NetFixture : public ::testing::Test {
protected:
    NetFixture();
    ~NetFixture() override;

    /// Runs frames until `done` holds; false when it did not within the real-time deadline.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds deadline = std::chrono::seconds(10));
    /// Runs one frame after `seconds` of virtual time.
    void Advance(double seconds);
    /// Runs frames until a new disconnect event has come and the manager holds no socket.
    bool PumpUntilDisconnected();

    std::unique_ptr<Engine> _engine;
    Model::NetworkModel _network;
    Model::RoomModel _room;
    Net::NetworkManager* _manager = nullptr;
    /// Every value `NetworkModel.SocketState` took, and every disconnect reason, in order.
    std::vector<Net::NetState> _states;
    std::vector<Net::DisconnectReason> _reasons;
    std::vector<DisposableHandle> _subscriptions;
};

}  // namespace Mitosa::Testing
