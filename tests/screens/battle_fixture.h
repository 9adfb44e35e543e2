// The whole client in the battle, with a network that keeps what the screens send: a player of the room is made
// as the server would announce them, and the own one starts the battle.
#pragma once

#include <map>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/states/battle_states.h"
#include "engine/base/services.h"
#include "model/room/room_model.h"
#include "net/manager/network_manager_api.h"
#include "screens_fixture.h"

namespace Mitosa::Screens::Testing {

/// Keeps the kind of every packet sent; never connected anywhere.
class SentPackets final : public Net::INetworkManager {
public:
    std::vector<std::type_index> Sent;

    template <class T>
    int Count() const {
        int count = 0;
        for (const std::type_index& kind : Sent) count += kind == typeid(T);
        return count;
    }

    void ServerConnect(const Net::ServerConfig& /*server*/) override {}
    bool SendPacket(const Net::INetOutPacket& packet) override {
        Sent.emplace_back(typeid(packet));
        return true;
    }
    void ScheduleOnConnect(std::unique_ptr<Net::INetOutPacket> /*packet*/) override {}
    void SendScheduled() override {}
    DisposableHandle AddPacketHook(Net::PacketHookHandler /*handler*/) override { return {}; }
    void Disconnect() override { ++Disconnects; }
    std::int64_t GetBytesReceived() const override { return Received; }
    const Net::ServerConfig& ConnectedServer() const override { return _server; }

    std::int64_t Received = 0;
    int Disconnects = 0;

private:
    Net::ServerConfig _server;
};

class BattleScreensTest : public ScreensTest {
protected:
    static constexpr std::int32_t kMe = 7;

    /// The quiet menu with the packet recorder in place of the network.
    void LaunchQuiet() {
        LaunchToQuietMenu();
        auto network = std::make_unique<SentPackets>();
        Network = network.get();
        Services::Provide<Net::INetworkManager>(std::move(network));
    }

    Model::RoomModel& Room() { return *Root().RoomModel; }

    /// A player of the room, as the player-connected packet makes one.
    std::shared_ptr<Model::Player> AddPlayer(std::int32_t id, std::string name, std::int64_t mass = 0, int team = 0,
                                             int level = 1) {
        Net::PlayerConnectedPacket packet;
        packet.id = id;
        packet.name = std::move(name);
        packet.team = static_cast<std::uint8_t>(team);
        packet.level = static_cast<std::int16_t>(level);
        auto player = std::make_shared<Model::Player>(packet);
        player->Mass = mass;
        Weights[id] = mass;
        Room().Players.Add(id, player);
        return player;
    }

    /// The own player arrives and the battle's screens open.
    void EnterBattle() {
        Room().PlayerId = kMe;
        Room().Player.SetValue(AddPlayer(kMe, "Nucleus", 862));
        ASSERT_TRUE(FramesUntil(
            [&] { return States().CurrentState().Is<App::BattleState>() && States().CurrentState().IsReady; }));
    }

    SentPackets* Network = nullptr;
    /// The masses the players were given. The board's own ranking pass, which runs on a timer, weighs players by
    /// their cells, and these players have none: a test that needs their masses puts these back.
    std::map<std::int32_t, std::int64_t> Weights;
};

}  // namespace Mitosa::Screens::Testing
