// The board under a small tree on the virtual clock: the models it reads, a pool node, doubles of the game states,
// the storage and the connection, and player-cell views that shrink for as long as a test says.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "battle/board/battle_node.h"
#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "engine/base/services.h"
#include "engine/base/type_name.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/world.h"
#include "model/config/game_config.h"
#include "net/manager/network_manager_api.h"
#include "protocol/codec/packet_encoder.h"
#include "storage/one_record_storage.h"
#include "support/files.h"

namespace Mitosa::Battle::Testing {

/// Keeps what the board sends: the kind, the frame, and the entries of a batched action.
class SentPackets final : public Net::INetworkManager {
public:
    struct Sent {
        std::string Type;
        std::vector<std::uint8_t> Frame;
        std::vector<Net::RequestBatchedActionPacket::Entry> Actions;
    };
    std::vector<Sent> Packets;

    void ServerConnect(const Net::ServerConfig& /*server*/) override {}
    bool SendPacket(const Net::INetOutPacket& packet) override {
        Sent sent{ShortTypeName(boost::core::demangle(typeid(packet).name())),
                  Net::EncodePacket(packet).value_or(std::vector<std::uint8_t>{}),
                  {}};
        if (const auto* batch = dynamic_cast<const Net::RequestBatchedActionPacket*>(&packet)) {
            sent.Actions = batch->Entries();
        }
        Packets.push_back(std::move(sent));
        return true;
    }
    void ScheduleOnConnect(std::unique_ptr<Net::INetOutPacket> /*packet*/) override {}
    void SendScheduled() override {}
    DisposableHandle AddPacketHook(Net::PacketHookHandler /*handler*/) override { return {}; }
    void Disconnect() override {}
    std::int64_t GetBytesReceived() const override { return 0; }
    const Net::ServerConfig& ConnectedServer() const override { return _server; }

    /// The packets sent since the last call.
    std::vector<Sent> Take() { return std::exchange(Packets, {}); }

private:
    Net::ServerConfig _server;
};

/// Remembers the resets asked for; a state is held when the test says so.
class FakeStates final : public Core::IGameStateModel {
public:
    std::vector<std::string> Resets;
    std::set<std::string> Held;

    Core::StateState CurrentState() const override { return {}; }
    bool IsHeldOrPending(Core::TypeToken state) const override { return Held.contains(ShortTypeName(state.FullName)); }
    bool Back(Core::StateSwitchFlagsEnum /*flags*/) override { return false; }
    bool Set(Core::TypeToken /*state*/, Core::StateSwitchFlagsEnum /*flags*/) override { return false; }
    bool Reset(Core::TypeToken state, Core::StateSwitchFlagsEnum /*flags*/) override {
        Resets.push_back(ShortTypeName(state.FullName));
        return true;
    }
};

using SettingsOnly = Storage::Testing::SettingsOnlyStorage;

/// A player cell that counts as on screen while `Shown`; it then shrinks for `ShrinkFrames` of its ticks.
class ShrinkingPlayerView : public PlayerController {
public:
    bool Shown = true;
    int ShrinkFrames = 3;

    bool IsVisible() const override { return Shown; }
    bool IsShrinking() const { return _left > 0; }
    void DestroyAnimated() override {
        if (!Shown) return DestroyImmediate();
        _left = ShrinkFrames;
    }
    void Tick(float dt) override {
        if (_left > 0 && --_left == 0) return DestroyImmediate();
        PlayerController::Tick(dt);
    }

    REFLECT_CLASS(ShrinkingPlayerView, (PlayerController), (Shown, ShrinkFrames), (), ())

private:
    int _left = 0;
};

struct BoardModels {
    Model::RoomModel Room;
    Model::GameModel Game;
    Model::InputModel Input;
    Model::EmoticonModel Emoticons;
    Model::BoostModel Boosts;
    Model::NetworkModel Network;
    FakeStates States;
    SettingsOnly Storage;
};

class BoardRoot final : public Core::RootUpdaterNode {
public:
    BoardRoot(BoardModels& models, Handle<SceneObject> field) : _models(models), _field(std::move(field)) {}
    BattleNode* Board = nullptr;

protected:
    void OnConstruct() override {
        BoardModels& m = _models;
        RegisterInChildren(&m.Room);
        RegisterInChildren(&m.Game);
        RegisterInChildren(&m.Input);
        RegisterInChildren(&m.Emoticons);
        RegisterInChildren(&m.Boosts);
        RegisterInChildren(&m.Network);
        RegisterInChildren<Core::IGameStateModel>(&m.States);
        RegisterInChildren<Storage::ILocalStorage>(&m.Storage);
        AddNode(std::make_unique<Core::PoolNode>());
        auto board = std::make_unique<BattleNode>(_field);
        Board = board.get();
        AddNode(std::move(board));
    }

private:
    BoardModels& _models;
    Handle<SceneObject> _field;
    REFLECT_INJECTABLE(BoardRoot, (Core::RootUpdaterNode), (), (), ())
};

class BoardTest : public testing::Test {
protected:
    static constexpr double kFrame = 0.05;
    static constexpr std::int32_t kMe = 7;

    BoardTest() {
        Model::RegisterGameConfigTypes(SceneTypes::Current());
        SceneTypes::Current().RegisterComponent<ShrinkingPlayerView>();
        // Player cells from a template of their own; viruses and mass from the board's bare ones.
        _assets.Write("GameConfigSingleton.xml", R"(<GameConfigSingleton PlayerCellTemplate="Templates/Cell"/>)");
        _assets.Write("Templates/Cell.xml", R"(<Object name="Cell"><ShrinkingPlayerView/></Object>)");
        auto network = std::make_unique<SentPackets>();
        _net = network.get();
        Services::Provide<Net::INetworkManager>(std::move(network));
        _field = &World::Current().Add(std::make_unique<SceneObject>("Battle Field"));
        _models.Room.PlayerId.SetValue(kMe);
    }

    ~BoardTest() override { _root.reset(); }

    void Launch() {
        _root = Core::MakeNode<BoardRoot>(_models, _field);
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        ASSERT_TRUE(start.IsCompleted());
        start.Result();
    }

    BattleNode& Board() { return *_root->Board; }
    void Frames(int count = 1) { _engine.Step(kFrame, count); }
    /// Runs frames until `done` holds, for at most a second of game time.
    template <class Done>
    bool FramesUntil(Done done) {
        for (int i = 0; i < 20; ++i) {
            Frames();
            if (done()) return true;
        }
        return false;
    }

    /// Puts a record into the room, as the spawn processor does.
    std::shared_ptr<Model::CellRecord> Spawn(std::int32_t id, Model::BattleObjectTypeEnum type, std::int32_t owner = -1,
                                             std::int16_t mass = 10, Vector2 at = {0, 0}) {
        Net::SpawnObjectsPacket::SpawnData data;
        data.ObjectId = id;
        data.Type = type;
        data.OwnerId = owner;
        data.Mass = mass;
        data.Position = at;
        auto record = std::make_shared<Model::CellRecord>(data, "cell", nullptr);
        _models.Room.Objects.Add(id, record);
        return record;
    }
    std::shared_ptr<Model::CellRecord> SpawnCell(std::int32_t id, std::int32_t owner, std::int16_t mass = 10,
                                                 Vector2 at = {0, 0}) {
        return Spawn(id, Model::BattleObjectTypeEnum::Blob, owner, mass, at);
    }
    void Remove(std::int32_t id) { _models.Room.Objects.Remove(id); }

    ShrinkingPlayerView* PlayerView(std::int32_t id) {
        return dynamic_cast<ShrinkingPlayerView*>(Board().FindAlive(id));
    }

    ::Mitosa::Testing::TempFolder _assets;
    Engine _engine{EngineOptions{.VirtualClock = true, .AssetsRoot = _assets.Path()}};
    BoardModels _models;
    SentPackets* _net = nullptr;
    Handle<SceneObject> _field;
    Core::NodeOwner<BoardRoot> _root;
};

}  // namespace Mitosa::Battle::Testing
