/*
 * Keeps the tutorial's cell views and their contact data in two maps keyed by object id, and runs
 * the contact test over the views on every update. AddPhysics and ClearPhysics change both maps
 * together; Update ages the contact data, gathers the live views and passes contact decisions to
 * Resolve, which removes mass that gets eaten. The current board and the id counter are reached
 * through engine services rather than held by the board. StopTutorial clears the views, ends the
 * eating subscription, switches the board off and raises its event last.
 */
#include "tutorial/board/game_board_tutorial.h"

#include <stdexcept>

#include "battle/cells/mass_controller.h"
#include "battle/cells/player_controller.h"
#include "battle/cells/virus_controller.h"
#include "engine/base/frame_time.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "tutorial/board/object_eater.h"

namespace Mitosa::Tutorial {

namespace {

struct BoardSlot {
    Handle<GameBoardTutorial> Board;
};

struct IdCounter {
    std::int32_t Last = 0;
};

// Turns a view into plain data for the contact test. Mass and owner are filled in for player cells
// alone; other kinds keep the defaults of ContactBody.
ContactBody BodyOf(Model::ICell& cell) {
    ContactBody body;
    body.Position = cell.ViewPosition();
    body.Radius = cell.Radius();
    if (const auto* player = dynamic_cast<const Battle::PlayerController*>(&cell)) {
        body.Kind = ContactKind::Player;
        body.Mass = player->Mass();
        body.OwnerId = player->OwnerId();
    } else if (dynamic_cast<const Battle::VirusController*>(&cell)) {
        body.Kind = ContactKind::Virus;
    } else if (dynamic_cast<const Battle::MassController*>(&cell)) {
        body.Kind = ContactKind::Mass;
    }
    return body;
}

}  // namespace

GameBoardTutorial* GameBoardTutorial::Instance() {
    return Services::Get<BoardSlot>().Board.Get();
}

// Counts up before returning, so a fresh counter gives 1. The counter lives in the services, not
// in the board, so a new board in the same engine goes on from the last id.
std::int32_t GameBoardTutorial::GetNextId() {
    return ++Services::Get<IdCounter>().Last;
}

// The handler captures this board, so the subscription must end before the board does; OnDestroy
// sees to that through Free.
void GameBoardTutorial::Awake() {
    Services::Get<BoardSlot>().Board = this;
    _overlayLayerId = Layers::Current().NameToLayer(OverlayLayerName);
    _eatObject = ObjectEater::Instance().EatObjectHandler.Subscribe(
        [this](Model::ICell& cell, Component& food) { OnEatObject(cell, food); });
}

void GameBoardTutorial::OnDestroy() {
    Free();
}

// Forgets the current actor even though none replaces it, so Me() is null afterwards.
std::shared_ptr<Model::MitosaActor> GameBoardTutorial::MakeMe(int /*mass*/, Vector2 /*position*/) {
    _selfActor.reset();
    return nullptr;
}

std::shared_ptr<Model::MitosaActor> GameBoardTutorial::MakeActor(int /*mass*/, Vector2 /*position*/,
                                                                 const Model::PlayerSkinData* /*skin*/) {
    return nullptr;
}

Battle::PlayerController* GameBoardTutorial::MakeCell(int /*mass*/, Vector2 /*position*/, Vector2 /*inertia*/,
                                                      const Model::PlayerSkinData* /*skin*/) {
    return nullptr;
}

Battle::MassController* GameBoardTutorial::MakeMass(int /*mass*/, Vector2 /*position*/, Vector2 /*inertia*/,
                                                    const Model::MassSkinData* /*skin*/) {
    GetNextId();
    return nullptr;
}

Battle::VirusController* GameBoardTutorial::MakeVirus(int /*mass*/, Vector2 /*position*/, Vector2 /*inertia*/) {
    GetNextId();
    return nullptr;
}

void GameBoardTutorial::MakeFood(Vector2 /*position*/) {}

void GameBoardTutorial::DestroyActor(const std::shared_ptr<Model::MitosaActor>& /*actor*/) {}

// Both maps are checked before either is changed, so a refused view leaves the board as it was.
void GameBoardTutorial::AddPhysics(Model::ICell& cell) {
    const std::int32_t id = cell.ObjectId();
    if (_cells.contains(id) || _physics.contains(id)) {
        throw std::invalid_argument(fmt::format("Object {} is on the tutorial board already", id));
    }
    _cells.emplace(id, Handle<Model::ICell>(&cell));
    _physics.emplace(id, PhysicsData{.ObjectId = id});
}

void GameBoardTutorial::ClearPhysics(const Model::ICell& cell) {
    _cells.erase(cell.ObjectId());
    _physics.erase(cell.ObjectId());
}

// The pointer leads into the map's own node: it stays valid while other ids come and go, until
// ClearPhysics erases this one.
const GameBoardTutorial::PhysicsData* GameBoardTutorial::FindPhysics(std::int32_t objectId) const {
    const auto found = _physics.find(objectId);
    return found == _physics.end() ? nullptr : &found->second;
}

void GameBoardTutorial::ClearScene() {
    // A destroyed view may call back into the board, so the map is let go of first.
    std::map<std::int32_t, Handle<Model::ICell>> cells = std::move(_cells);
    // A moved-from map is not promised to be empty. After this, a view that calls ClearPhysics
    // while being destroyed erases from the emptied member, not from the map being looped over.
    _cells.clear();
    for (auto& [id, cell] : cells) {
        if (cell) cell->DestroyImmediate();
    }
    _actorCache.clear();
    _selfActor.reset();
}

void GameBoardTutorial::Free() {
    _eatObject.Dispose();
}

// Listeners run last and find the board already cleared and inactive.
void GameBoardTutorial::StopTutorial() {
    ClearScene();
    Free();
    Owner().SetActive(false);
    if (_cameraOverlay) _cameraOverlay->Owner().SetActive(false);
    TutorialStopHandler.Raise();
}

std::vector<Battle::MassController*> GameBoardTutorial::ShootMass(const std::shared_ptr<Model::MitosaActor>& /*actor*/,
                                                                  Vector2 /*worldPoint*/) {
    // A working board would shoot a mass from each of the actor's cells towards the point.
    return {};
}

std::vector<Battle::MassController*> GameBoardTutorial::ShootMass(Vector2 worldPoint) {
    return ShootMass(_selfActor, worldPoint);
}

void GameBoardTutorial::OnShoot(Vector2 worldPoint) {
    ShootMass(_selfActor, worldPoint);
}

void GameBoardTutorial::OnDoubleTapShoot(Vector2 worldPoint) {
    if (EnableTouchManagerDoubleClick) ShootMass(_selfActor, worldPoint);
}

void GameBoardTutorial::Split(Vector2 /*worldPoint*/) {}
void GameBoardTutorial::Split(const std::shared_ptr<Model::MitosaActor>& /*actor*/, Vector2 /*worldPoint*/) {}
void GameBoardTutorial::OnSplit(Vector2 /*worldPoint*/) {}
void GameBoardTutorial::OnEatObject(Model::ICell& /*cell*/, Component& /*food*/) {}
void GameBoardTutorial::DoNomNom(Model::ICell& /*cell*/, Component& /*food*/) {}
void GameBoardTutorial::HandleCamera() {}

std::vector<Model::ICell*> GameBoardTutorial::GetAllCells() const {
    return {};
}

void GameBoardTutorial::Update() {
    const auto step = static_cast<float>(FrameTime::Current().DeltaTime);
    for (auto& [id, physics] : _physics) physics.InvincibleTime -= step;
    RunContacts();
}

void GameBoardTutorial::RunContacts() {
    _collisionTmp.clear();
    _bodies.clear();
    for (const auto& [id, cell] : _cells) {
        if (!cell) continue;
        _collisionTmp.push_back(cell);
        // Handle and body are added together, so an index means the same view in both lists: with
        // ids 4, 7 and 9 registered and 7 gone, index 1 is id 9.
        _bodies.push_back(BodyOf(*cell));
    }
    RunContactTest(_bodies, EnableVirusBlow, _ignored,
                   [this](std::size_t a, std::size_t b, const ContactDecision& decision) { Resolve(a, b, decision); });
    // Lets go of the handles until the next frame.
    _collisionTmp.clear();
    _ignored.clear();
}

void GameBoardTutorial::Resolve(std::size_t a, std::size_t b, const ContactDecision& decision) {
    if (decision.Effect == ContactEffect::None) return;
    // The flag says which index of the pair is the mass. The reference is into the scratch list,
    // so it survives the erase from _cells in ClearPhysics below.
    const Handle<Model::ICell>& mass = _collisionTmp[decision.MassIsA ? a : b];
    if (!mass) return;
    if (decision.Effect == ContactEffect::PlayerTouchesMass) {
        if (!_physics.contains(mass->ObjectId())) {
            Log::Error("Mass {} touched a player cell on the tutorial board without contact data", mass->ObjectId());
        }
        return;
    }
    // Unregistered before the animation starts, so the next frame's test no longer finds a mass
    // that is still animating.
    ClearPhysics(*mass);
    mass->DestroyAnimated();
}

}  // namespace Mitosa::Tutorial
