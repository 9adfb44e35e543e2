/*
 * Turns spawn and remove packets into pellets on the board and lets player cells eat them locally.
 * A food spawn goes from the packet hook into an id-ordered queue; Tick moves a limited batch from
 * there through Spawn, which takes a pellet from the pool and records it both by id and by sector.
 * FixedTick searches those sectors around the player cells and detaches what is eaten, while a
 * list of animating pellets keeps them ticking until they finish. The pool gates the work: it
 * exists from activation to deactivation, and without it nothing spawns or is eaten.
 */
#include "battle/food/food_controller_node.h"

#include <algorithm>
#include <cstddef>

#include "battle/food/food_visibility.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "model/config/game_config.h"
#include "net/manager/network_manager_api.h"
#include "storage/battery_saving.h"
#include "storage/settings_storage.h"

namespace Mitosa::Battle {
namespace {

/// The pellet the game configuration names when it loads and carries a `FoodScript` on its root, else the built-in
/// one. It waits, inactive, under `root`.
Handle<FoodScript> MakeTemplate(SceneObject& root) {
    const Model::AssetRef& path = Model::GameConfigSingleton::Instance().FoodTemplate;
    // An empty path goes straight to the built-in pellet without a log entry; a path that fails
    // logs why and then falls back the same way.
    if (!path.empty()) {
        TemplateResult loaded = TemplateLoader::Current().Load(path);
        if (loaded.Root && loaded.Root->GetComponent<FoodScript>() != nullptr) {
            // Deactivating it beforehand means the template enters the world already hidden. The
            // move then empties loaded.Root, so the component is fetched from the placed object.
            loaded.Root->SetActive(false);
            SceneObject& placed = World::Current().Add(std::move(loaded.Root), &root);
            return Handle<FoodScript>(placed.GetComponent<FoodScript>());
        }
        if (loaded.Error) {
            Log::Error("{}", loaded.Error->ToString());
        } else {
            Log::Error("The food template {} has no pellet on its root; the built-in one is used", path);
        }
    }
    return Handle<FoodScript>(&FoodScript::CreateTemplate(root));
}

}  // namespace

FoodControllerNode::FoodControllerNode(Handle<SceneObject> fieldRoot) : _fieldRoot(std::move(fieldRoot)) {
    _foodOnScene.reserve(static_cast<std::size_t>(kPoolInitialSize));
    _tickableFood.reserve(static_cast<std::size_t>(MAXIMUM_FOOD_SPAWN_PER_FRAME) * 4);
}

FoodControllerNode::~FoodControllerNode() {
    // The hook's callback holds a bare this, so it must be gone before the members it uses are
    // destroyed.
    _packetHook.Dispose();
}

void FoodControllerNode::OnConstruct() {
    RegisterInParent(this);
    SceneObject& root = World::Current().Add(std::make_unique<SceneObject>("Food"), _fieldRoot.Get());
    _foodRoot = &root;
    _template = MakeTemplate(root);
}

Task<> FoodControllerNode::OnActivate() {
    // Everything below waits for the settings; until this resumes _pool is null, so Tick spawns
    // nothing and FixedTick returns at once.
    Storage::SettingsStorage* settings = co_await _storage->GetAsync<Storage::SettingsStorage>();
    auto poolSettings = std::make_shared<Core::PoolSettings<FoodScript>>();
    poolSettings->Template = _template;
    poolSettings->RootTransform = _foodRoot;
    poolSettings->InitialSize = kPoolInitialSize;
    poolSettings->MinimalSize = kPoolMinimalSize;
    _pool = _poolNode->CreatePool(std::move(poolSettings));
    _network->OnDisconnected.Subscribe([this] { ClearAndReturnToPool(); }).AddTo(DeactivateDisposables);
    settings->BatterySaving
        .Subscribe([this](Storage::BatterySavingEnum level) {
            _effectsEnabled = Storage::BatterySavingHelper::IsFoodEffectsEnabled(level);
        })
        .AddTo(DeactivateDisposables);
    if (Net::INetworkManager* network = Services::Find<Net::INetworkManager>()) {
        // Unlike the two subscriptions above, the hook is not tied to DeactivateDisposables, so
        // OnAfterDeactivate, OnDispose and the destructor dispose it by hand.
        _packetHook = network->AddPacketHook([this](const Net::Packet& packet) { ProcessNetPacket(packet); });
    } else {
        Log::Error("FoodControllerNode: no network manager is provided, so no pellet will be shown");
    }
}

// The clearing must come before ReleasePool: it returns the shown pellets, while ReleasePool goes
// through the animating ones only.
void FoodControllerNode::OnAfterDeactivate() {
    // Also reached by a node that never finished an activation: then there is no pool to give back.
    ClearAndReturnToPool();
    _packetHook.Dispose();
    ReleasePool();
}

void FoodControllerNode::OnDispose() {
    _packetHook.Dispose();
    ReleasePool();
    if (SceneObject* root = _foodRoot.Get()) World::Current().Destroy(*root);
}

void FoodControllerNode::ReleasePool() {
    // A pellet still drifting toward its eater would return itself to a pool that is gone: it goes back now.
    for (const Handle<FoodScript>& food : _tickableFood) {
        if (FoodScript* pellet = food.Get()) pellet->ReturnToPool();
    }
    _tickableFood.clear();
    if (_pool) {
        _pool->Dispose();
        _pool.reset();
    }
}

void FoodControllerNode::ProcessNetPacket(const Net::Packet& packet) {
    if (const auto* spawn = dynamic_cast<const Net::SpawnObjectsPacket*>(&packet)) {
        for (const SpawnData& data : spawn->ObjectsList) {
            // A later spawn of an id that is still waiting is the newer word on it.
            if (data.Type == Net::BattleObjectTypeEnum::Food) _foodToSpawn.insert_or_assign(data.ObjectId, data);
        }
    } else if (const auto* remove = dynamic_cast<const Net::RemoveObjectsPacket*>(&packet)) {
        for (const std::int32_t id : remove->ObjIds) Remove(id);
    }
}

void FoodControllerNode::Remove(std::int32_t objId) {
    // An id can be both shown and queued again; the removal ends both.
    _foodToSpawn.erase(objId);
    // A pellet already eaten has left this map, so the server's later removal does not cut its
    // drift short.
    const auto shown = _foodOnScene.find(objId);
    if (shown == _foodOnScene.end()) return;
    FoodScript* food = shown->second.Get();
    // The entry goes even when its pellet was destroyed. A live pellet then leaves its sector
    // before the pool can hand it out again for another place.
    _foodOnScene.erase(shown);
    if (food == nullptr) return;
    _sectoredFood.Unfile(*food);
    food->ReturnToPool();
}

bool FoodControllerNode::SkipAnimation(Vector2 position) const {
    return !_effectsEnabled || !IsFoodVisible(RenderWorld::Current().MainCamera(), position);
}

void FoodControllerNode::Spawn(const SpawnData& data) {
    if (!_pool) return;
    const bool skipAnimation = SkipAnimation(data.Position);
    FoodScript* food = FindOnScene(data.ObjectId);
    if (food != nullptr) {
        // Must precede Setup: Unfile finds the sector from Position, which Setup overwrites.
        _sectoredFood.Unfile(*food);
        food->Setup(data, _pool.get(), skipAnimation);
    } else {
        food = _pool->Get(true);
        food->Setup(data, _pool.get(), skipAnimation);
        _foodOnScene.insert_or_assign(data.ObjectId, Handle<FoodScript>(food));
    }
    // Listed even when the animation is skipped; the next Tick finds the pellet Normal and drops
    // it.
    _tickableFood.emplace_back(food);
    _sectoredFood.File(*food);
}

FoodScript* FoodControllerNode::FindOnScene(std::int32_t id) const {
    const auto found = _foodOnScene.find(id);
    return found == _foodOnScene.end() ? nullptr : found->second.Get();
}

void FoodControllerNode::ClearAndReturnToPool() {
    for (auto& [id, food] : _foodOnScene) {
        if (FoodScript* pellet = food.Get()) pellet->ReturnToPool();
    }
    _foodOnScene.clear();
    _foodToSpawn.clear();
    _sectoredFood.Clear();
}

// The animation pass comes before spawning, so pellets left Pooled by a clear or a removal leave
// the list before this method can take them from the pool again.
void FoodControllerNode::Tick(float deltaTime, float /*unscaledDeltaTime*/) {
    // Ticking adds nothing to the list, so the finished entries can go in one pass.
    std::erase_if(_tickableFood, [deltaTime](const Handle<FoodScript>& food) {
        FoodScript* pellet = food.Get();
        return pellet == nullptr || pellet->Tick(deltaTime);
    });

    // With 100 queued, successive frames spawn 10, 11, 12, 13, 14, 15, 16 and then the last 9; the
    // next frame finds the queue empty and resets the rate to 10.
    const auto budget = std::min(_foodToSpawn.size(), static_cast<std::size_t>(_lastFoodSpawnCount));
    if (budget == 0 || !_pool) {
        _lastFoodSpawnCount = INITIAL_FOOD_SPAWN_PER_FRAME;
        return;
    }
    auto next = _foodToSpawn.begin();
    // Spawn leaves the queue alone, so next stays valid, and the whole batch is erased as one
    // range afterwards.
    for (std::size_t spawned = 0; spawned < budget; ++spawned, ++next) Spawn(next->second);
    _foodToSpawn.erase(_foodToSpawn.begin(), next);
    _lastFoodSpawnCount = std::min(_lastFoodSpawnCount + 1, MAXIMUM_FOOD_SPAWN_PER_FRAME);
}

namespace {

constexpr std::size_t kCacheLine = 64;

}  // namespace

void FoodControllerNode::FixedTick(float /*fixedDeltaTime*/, float /*unscaledFixedDeltaTime*/) {
    _sectorsSearched = 0;
    if (!_pool) return;
    // The records lie all over the heap: their radius and the view position behind it are asked for together
    // first, so that the loads overlap instead of waiting one after another.
    _eaters.clear();
    for (const auto& [id, cell] : _room->PlayerCells) {
        if (!cell) continue;
        _eaters.push_back(cell.get());
        const auto* radius = reinterpret_cast<const std::byte*>(&cell->Radius());
        __builtin_prefetch(radius);
        __builtin_prefetch(radius + kCacheLine);
    }
    for (const Model::CellRecord* cell : _eaters) {
        EatAround(cell->ViewPosition(), cell->Radius().Value(), _effectsEnabled);
    }
}

void FoodControllerNode::EatAround(Vector3 position, float radius, bool effects) {
    const Vector2 centre(position);
    const FoodSectors::Range range = _sectoredFood.Touched(centre, radius);
    if (range.Empty()) return;
    _sectorsSearched += range.Count();
    const float reach = radius + kEatReach;
    for (int i = range.MinI; i <= range.MaxI; ++i) {
        for (int j = range.MinJ; j <= range.MaxJ; ++j) {
            FoodSectors::Sector& sector = _sectoredFood.At(i, j);
            // Walks from the back so that erasing entry k leaves the entries still to be visited
            // in place.
            for (std::size_t k = sector.size(); k-- > 0;) {
                FoodScript* food = sector[k].Get();
                // Pellets destroyed or deactivated while filed are cleaned out here, when a cell
                // searches their sector.
                if (food == nullptr || !food->Owner().ActiveSelf()) {
                    sector.erase(sector.begin() + static_cast<std::ptrdiff_t>(k));
                    continue;
                }
                // A square test: with radius 10 the reach is 13, so a pellet 12 away on both axes
                // is eaten although its centre is about 17 away.
                if (std::abs(centre.x - food->Position.x) > reach || std::abs(centre.y - food->Position.y) > reach) {
                    continue;
                }
                const bool skipAnimation =
                    !effects || !IsFoodVisible(RenderWorld::Current().MainCamera(), food->Position);
                food->EatBy(position, skipAnimation);
                // The id may by now belong to another pellet, whose entry must stay.
                if (const auto shown = _foodOnScene.find(food->FoodId);
                    shown != _foodOnScene.end() && shown->second.Get() == food) {
                    _foodOnScene.erase(shown);
                }
                // With the animation skipped the pellet is already Pooled and needs no ticking.
                if (food->IsTickable()) _tickableFood.emplace_back(food);
                sector.erase(sector.begin() + static_cast<std::ptrdiff_t>(k));
                // One pellet per sector and cell in a step; the others are caught in the next steps.
                break;
            }
        }
    }
}

}  // namespace Mitosa::Battle
