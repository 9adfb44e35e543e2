// The board: the room's records of cells, viruses and ejected mass shown as pooled views, and the battle's moves out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "battle/board/battle.h"
#include "battle/cells/cell_types.h"
#include "battle/cells/mass_controller.h"
#include "battle/cells/player_controller.h"
#include "battle/cells/virus_controller.h"
#include "core/app/pool_node.h"
#include "core/gamestate/game_state_model.h"
#include "core/nodes/facade_node.h"
#include "engine/scene/handle.h"
#include "model/account/boost_model.h"
#include "model/account/emoticon_model.h"
#include "model/room/game_model.h"
#include "model/room/input_model.h"
#include "model/room/network_model.h"
#include "model/room/room_model.h"
#include "protocol/codec/net_output_stream.h"
#include "protocol/ids/skins.h"
#include "protocol/packets/out/room_requests.h"
#include "storage/local_storage.h"
#include "storage/settings_storage.h"

namespace Mitosa::Battle {

/// Turns every record of `RoomModel.Objects` into a view taken from one of three pools, ticks the views each frame
/// and each fixed step, and lets a view whose record goes play its shrink before it returns to its pool. Every
/// 0.15 s it sends where the own cells steer; the splits and feeds of a frame go out together at the frame's end.
/// Slower passes mark which players are on screen (1 s), re-sort the cells' draw order (0.25 s) and rank the
/// players by mass (0.5 s). The own player arriving switches the game to the battle, and leaving play returns it
/// to the menu. Active for the whole run; main thread only.
///
/// Views are held by checked handles, and every walk over a map takes its keys first and looks each up again, so
/// that a view destroyed or a record removed by an observer in the middle of a pass is simply skipped.
class BattleNode final : public Core::FacadeNode<IBattle>, public IBattle {
public:
    struct PoolSize {
        int Initial;
        int Minimal;
    };
    static constexpr PoolSize kPlayerPool{300, 50};
    static constexpr PoolSize kMassPool{700, 100};
    static constexpr PoolSize kVirusPool{100, 10};

    static constexpr double kMoveSendPeriod = 0.15;
    static constexpr double kVisibilityPeriod = 1.0;
    static constexpr double kSortingPeriod = 0.25;
    static constexpr double kRankingPeriod = 0.5;

    /// `fieldRoot` is the battle's field, under which the three roots of the views are made; none puts them at the
    /// root of the scene.
    explicit BattleNode(Handle<SceneObject> fieldRoot = {});
    ~BattleNode() override;

    /// Told by the battle state as the game leaves it: a player still in play asks the server to watch instead.
    void BattleStateExited();

    void Tick(float deltaTime, float unscaledDeltaTime) override;
    void FixedTick(float fixedDeltaTime, float unscaledFixedDeltaTime) override;

    /// The view of a record now in the room, or null.
    Model::ICell* FindAlive(std::int32_t objectId) const;
    /// The view of a removed record that still plays its shrink, or null.
    Model::ICell* FindDestroying(std::int32_t objectId) const;
    std::size_t AliveCount() const { return _aliveObjectViews.size(); }
    std::size_t DestroyingCount() const { return _destroyingObjectViews.size(); }
    std::size_t PlayerViewCount() const { return _playerCellViews.size(); }
    /// Views ticked each frame, alive or shrinking.
    std::size_t TickedCount() const { return _tickable.size(); }
    std::size_t MyCellCount() const { return _myCells.size(); }
    /// How many ranking passes have run.
    int OrderRefreshIteration() const { return _orderRefreshIteration; }
    /// Null while inactive.
    Core::Pool<PlayerController>* PlayerPool() const { return _playerPool.get(); }
    Core::Pool<MassController>* MassPool() const { return _massPool.get(); }
    Core::Pool<VirusController>* VirusPool() const { return _virusPool.get(); }
    SceneObject* PlayerCellsRoot() const { return _playerCellsRoot.Get(); }
    SceneObject* MassCellsRoot() const { return _massCellsRoot.Get(); }
    SceneObject* VirusCellsRoot() const { return _virusCellsRoot.Get(); }

protected:
    void OnConstruct() override;
    Task<> OnActivate() override;
    void OnDispose() override;

private:
    template <class T>
    using PoolOf = std::unique_ptr<Core::Pool<T>>;

    void CreatePools();
    /// Destroys every view at once, lets the own cells leave the actor and gives the pools back.
    void ReleaseBoard();

    void OnObjectAdded(const std::shared_ptr<Model::CellRecord>& record);
    void OnObjectRemoved(std::int32_t key, const std::shared_ptr<Model::CellRecord>& record);
    void Clear();
    void MyPlayerConnected(bool connected);
    void PingChanged(float ping);
    void SendSplitActions(std::span<const Vector2> points);
    void SendShootActions(std::span<const Vector2> points);
    void VelocityFeeder(Vector2 axis);
    void VelocitySender();
    void RefreshPlayerVisibility();
    void SortingOrderRefresher();
    void PlayersOrderRefresher();

    /// The record is one of the own player's cells.
    bool IsOwn(const Model::CellRecord& record) const;
    CellSettings SettingsFor(const Model::CellRecord& record) const;
    /// Starts ticking a view that has just been taken from its pool.
    void Track(const std::shared_ptr<Model::CellRecord>& record, Model::ICell& cell, ITickable& tick,
               IFixedTickable& fixedTick);
    /// A view has finished being destroyed: it leaves the tick lists and the board's maps and goes back to its
    /// pool. A view that the board no longer ticks has been handed back already, and is left alone.
    template <class T>
    void OnViewDestroyed(std::int32_t objectId, T& view);
    void RemoveNeighbourFromPlayerViews(const DeformableController& leaving);
    /// The ids of the player-cell views now, for a walk that looks each up again as it goes.
    std::vector<std::int32_t> TakePlayerViewIds();
    void GiveBackPlayerViewIds(std::vector<std::int32_t> ids);
    PlayerController* FindPlayerView(std::int32_t id) const;
    void Send(const Net::INetOutPacket& packet) const;
    void SendBatched(Net::RequestBatchedActionPacket::BlobActionEnum action, std::span<const Vector2> points,
                     std::int32_t massSkin) const;

    Injected<Core::IPoolNode> _poolNode;
    Injected<Core::IGameStateModel> _state;
    Injected<Storage::ILocalStorage> _storage;
    Injected<Model::RoomModel> _room;
    Injected<Model::BoostModel> _boosts;
    Injected<Model::EmoticonModel> _emoticonModel;
    Injected<Model::InputModel> _inputModel;
    Injected<Model::GameModel> _gameModel;
    Injected<Model::NetworkModel> _networkModel;

    Handle<SceneObject> _fieldRoot;
    Net::MassSkinEnum _selectedSmile = Net::MassSkinEnum::Default;
    int _orderRefreshIteration = 0;
    Handle<SceneObject> _playerCellsRoot;
    Handle<SceneObject> _massCellsRoot;
    Handle<SceneObject> _virusCellsRoot;
    Handle<PlayerController> _playerTemplate;
    Handle<MassController> _massTemplate;
    Handle<VirusController> _virusTemplate;
    PoolOf<PlayerController> _playerPool;
    PoolOf<MassController> _massPool;
    PoolOf<VirusController> _virusPool;

    /// By id, so that every pass visits the views in the same order.
    std::map<std::int32_t, Handle<Model::ICell>> _aliveObjectViews;
    std::map<std::int32_t, Handle<Model::ICell>> _destroyingObjectViews;
    std::map<std::int32_t, Handle<PlayerController>> _playerCellViews;
    std::vector<Handle<PlayerController>> _myCells;
    std::vector<Handle<ITickable>> _tickable;
    std::vector<Handle<IFixedTickable>> _fixedTickable;
    /// Kept between walks over the player views, so that a steady pass allocates nothing.
    std::vector<std::int32_t> _playerViewIdsScratch;
    Storage::SettingsStorage* _settings = nullptr;
    bool _watchingPlayer = false;
    /// What the views' destroy callbacks reach the board through; empty once the board is gone.
    std::shared_ptr<BattleNode*> _self;

    REFLECT_INJECTABLE(BattleNode, (Core::FacadeNode<IBattle>, IBattle), (), (),
                       (_poolNode, _state, _storage, _room, _boosts, _emoticonModel, _inputModel, _gameModel,
                        _networkModel))
};

}  // namespace Mitosa::Battle
