// A camera and a spectator under a small tree, over a room whose cells the test places by hand. The battle camera
// shows 100 units from bottom to top of a 1280x720 screen at first.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/camera/cinematic_camera_node.h"
#include "battle/camera/spectator_node.h"
#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "engine/render/render_fixture.h"

namespace Mitosa::Battle::Testing {

// Borrows the four models by reference, so whoever makes this root must keep them alive until the
// tree is gone. CameraTest does that by resetting the root in its destructor.
class CameraRoot final : public Core::RootUpdaterNode {
public:
    CameraRoot(Model::RoomModel& room, Model::GameModel& game, Model::CameraModel& cameras,
               Model::CinematicCameraModel& cinematic)
        : _room(room), _game(game), _cameras(cameras), _cinematic(cinematic) {}
    CinematicCameraNode* Camera = nullptr;
    SpectatorNode* Spectator = nullptr;

protected:
    // The models are registered before the child nodes are added, so that they are there for the
    // children to be given.
    void OnConstruct() override {
        RegisterInChildren(&_room);
        RegisterInChildren(&_game);
        RegisterInChildren(&_cameras);
        RegisterInChildren(&_cinematic);
        auto camera = std::make_unique<CinematicCameraNode>();
        // The raw pointer is taken before the move, after which the tree owns the node and the
        // unique_ptr is empty.
        Camera = camera.get();
        AddNode(std::move(camera));
        auto spectator = std::make_unique<SpectatorNode>();
        Spectator = spectator.get();
        // The false adds the spectator switched off; tests turn it on through SetSpectating.
        AddNode(std::move(spectator), false);
    }

private:
    Model::RoomModel& _room;
    Model::GameModel& _game;
    Model::CameraModel& _cameras;
    Model::CinematicCameraModel& _cinematic;
    REFLECT_INJECTABLE(CameraRoot, (Core::RootUpdaterNode), (), (), ())
};

class CameraTest : public Mitosa::Testing::RenderTest {
protected:
    static constexpr float kFrame = 0.02f;

    // The camera comes first, since BattleCamera must name its scene object before the tree
    // starts. Initialisation has to finish within the InitNodes call, as no frame is run for it.
    CameraTest() {
        _camera = &MakeCamera(50.0f);
        _cameras.BattleCamera = &_camera->Owner();
        _root = Core::MakeNode<CameraRoot>(_room, _game, _cameras, _cinematic);
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        EXPECT_TRUE(start.IsCompleted());
    }
    // Drops the nodes while the models they refer to and the base fixture's engine still exist.
    ~CameraTest() override { _root.reset(); }

    CinematicCameraNode& CameraNode() const { return *_root->Camera; }
    SpectatorNode& Spectator() const { return *_root->Spectator; }
    Vector3 CameraAt() const { return _camera->Owner().WorldPosition(); }
    float Zoom() const { return _camera->OrthographicSize; }

    // Starts the switch, runs one frame and requires the change to be complete by then, so a test
    // can check its effects on the next line. A failed ASSERT returns from this helper only; the
    // test body carries on.
    void SetSpectating(bool on) {
        Task<> change = Core::NodeTree::SetActiveAsync(_root->Spectator, on);
        Frame();
        ASSERT_TRUE(change.IsCompleted());
        change.Result();
    }

    /// A player cell of `owner`, shown at `at`, in the room's player cells.
    std::shared_ptr<Model::CellRecord> Cell(std::int32_t id, std::int32_t owner, Vector2 at, std::int32_t mass) {
        Net::SpawnObjectsPacket::SpawnData spawn;
        spawn.ObjectId = id;
        spawn.OwnerId = owner;
        spawn.Type = Net::BattleObjectTypeEnum::Blob;
        auto record = std::make_shared<Model::CellRecord>(spawn, "cell", nullptr);
        // Mass and view position are set before the record joins PlayerCells, so anything that
        // reacts to the addition sees a finished cell. The mass comes in as a 32-bit number, which
        // lets a test pass INT32_MAX.
        record->SetMass({id, mass});
        record->SetViewPosition({at, 0.0f});
        _room.PlayerCells.Add(id, record);
        return record;
    }
    /// A cell of the own player.
    std::shared_ptr<Model::CellRecord> OwnCell(std::int32_t id, Vector2 at, std::int32_t mass) {
        // Owner 1 is the own player in these tests. The same record goes into both PlayerCells and
        // the room's actor, so a later change to it shows in both.
        auto record = Cell(id, 1, at, mass);
        _room.Actor.AddCell(record);
        return record;
    }
    /// Players ranked in the order given, heaviest first.
    void Rank(std::initializer_list<std::int32_t> ids) {
        // Only the ranking is rebuilt. A player is created the first time his id appears and
        // reused afterwards, so Rank({6, 5}) after Rank({5, 6}) reorders the same objects, and
        // Rank({}) empties the ranking but leaves Players as it was. Cell masses are not
        // consulted.
        _room.PlayersSortedByMass.clear();
        for (const std::int32_t id : ids) {
            if (!_room.Players.ContainsKey(id)) {
                Net::PlayerConnectedPacket packet;
                packet.id = id;
                packet.name = "player " + std::to_string(id);
                _room.Players.Add(id, std::make_shared<Model::Player>(packet));
            }
            _room.PlayersSortedByMass.push_back(*_room.Players.TryGetValue(id));
        }
    }

    Model::RoomModel _room;
    Model::GameModel _game;
    Model::CameraModel _cameras;
    Model::CinematicCameraModel _cinematic;
    Camera* _camera = nullptr;
    Core::NodeOwner<CameraRoot> _root;
};

}  // namespace Mitosa::Battle::Testing
