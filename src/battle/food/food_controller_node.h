// The food field: the pellets of the board, their spawning, and eating them ahead of the server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "battle/food/food_controller.h"
#include "battle/food/food_script.h"
#include "battle/food/food_sectors.h"
#include "core/app/pool_node.h"
#include "core/nodes/facade_node.h"
#include "engine/base/disposable.h"
#include "engine/scene/handle.h"
#include "model/room/network_model.h"
#include "model/room/room_model.h"
#include "protocol/codec/packet.h"
#include "protocol/packets/in/room_packets.h"
#include "storage/local_storage.h"

namespace Mitosa::Battle {

/// Pellets bypass the cell records: this node takes them straight from the spawn and remove packets, queues them and
/// brings them onto the board at a rate that grows from 10 to 50 a frame while the queue is busy, and files them in
/// a grid of sectors. Every fixed step it lets each player cell eat, at most one pellet per sector it touches, before
/// the server says so. While active it holds a pool of pellets under the scene object "Food" beneath the field
/// root, and listens to the connection; a disconnect or a deactivation empties the board. Main thread only.
class FoodControllerNode final : public Core::FacadeNode<IFoodController>, public IFoodController {
public:
    using SpawnData = Net::SpawnObjectsPacket::SpawnData;

    static constexpr float SECTOR_SIZE = FoodSectors::SECTOR_SIZE;
    static constexpr int INITIAL_FOOD_SPAWN_PER_FRAME = 10;
    static constexpr int MAXIMUM_FOOD_SPAWN_PER_FRAME = 50;
    static constexpr int kPoolInitialSize = 2550;
    static constexpr int kPoolMinimalSize = 100;
    /// How far beyond a cell's radius a pellet's centre may be, on each axis, to be eaten.
    static constexpr float kEatReach = 3.0f;

    /// `fieldRoot` is the battle's field, under which "Food" is made; none puts it at the root of the scene.
    explicit FoodControllerNode(Handle<SceneObject> fieldRoot = {});
    ~FoodControllerNode() override;

    /// The packet hook: takes the food of spawn packets into the queue and applies remove packets.
    void ProcessNetPacket(const Net::Packet& packet);
    /// Forgets the id wherever it is, queued or shown; a shown pellet goes back to the pool at once.
    void Remove(std::int32_t objId);
    /// Shows a pellet for the data, reusing the one of the same id when it is on the board.
    void Spawn(const SpawnData& data);
    /// Returns every shown pellet and forgets the queue; pellets being eaten finish their animation.
    void ClearAndReturnToPool();
    static int GetSectorHash(float x, float y) { return FoodSectors::GetSectorHash(x, y); }

    void Tick(float deltaTime, float unscaledDeltaTime) override;
    void FixedTick(float fixedDeltaTime, float unscaledFixedDeltaTime) override;

    /// The sectors that the last fixed step looked into, over all cells.
    std::size_t SectorsSearched() const { return _sectorsSearched; }
    std::size_t QueuedCount() const { return _foodToSpawn.size(); }
    bool IsQueued(std::int32_t id) const { return _foodToSpawn.contains(id); }
    std::size_t OnSceneCount() const { return _foodOnScene.size(); }
    /// The shown pellet of that id, or null.
    FoodScript* FindOnScene(std::int32_t id) const;
    std::size_t AnimatingCount() const { return _tickableFood.size(); }
    int SpawnBudget() const { return _lastFoodSpawnCount; }
    bool EffectsEnabled() const { return _effectsEnabled; }
    const FoodSectors& Sectors() const { return _sectoredFood; }
    SceneObject* FoodRoot() const { return _foodRoot.Get(); }
    /// Null while inactive.
    Core::IPool<FoodScript>* Pool() const { return _pool.get(); }

protected:
    void OnConstruct() override;
    Task<> OnActivate() override;
    void OnAfterDeactivate() override;
    void OnDispose() override;

private:
    /// Lets a cell eat one pellet in each sector it touches.
    void EatAround(Vector3 position, float radius, bool effects);
    bool SkipAnimation(Vector2 position) const;
    /// Ends every animation at once and gives the pool back; after this no pellet refers to it.
    void ReleasePool();

    Injected<Core::IPoolNode> _poolNode;
    Injected<Model::NetworkModel> _network;
    Injected<Storage::ILocalStorage> _storage;
    Injected<Model::RoomModel> _room;

    Handle<SceneObject> _fieldRoot;
    Handle<SceneObject> _foodRoot;
    Handle<FoodScript> _template;
    std::unique_ptr<Core::Pool<FoodScript>> _pool;
    DisposableHandle _packetHook;

    std::unordered_map<std::int32_t, Handle<FoodScript>> _foodOnScene;
    /// By id, so that the order in which a busy queue is served does not depend on hashing.
    std::map<std::int32_t, SpawnData> _foodToSpawn;
    FoodSectors _sectoredFood;
    std::vector<Handle<FoodScript>> _tickableFood;
    int _lastFoodSpawnCount = INITIAL_FOOD_SPAWN_PER_FRAME;
    bool _effectsEnabled = true;
    std::size_t _sectorsSearched = 0;
    /// The player cells of a step, in the board's order; kept so that a step allocates nothing.
    std::vector<const Model::CellRecord*> _eaters;

    REFLECT_INJECTABLE(FoodControllerNode, (Core::FacadeNode<IFoodController>, IFoodController), (), (),
                       (_poolNode, _network, _storage, _room))
};

}  // namespace Mitosa::Battle
