/*
 * Keeps one pooled view for each cell, virus and mass record of the room. An added record gets a
 * view that joins the id maps and the tick lists. A removed one moves its view to the shrinking
 * map, where it is still ticked until its OnDestroyed callback brings it back to the pool.
 * Activation awaits the settings, builds the pools, shows the records already present and only
 * then subscribes to changes, because each step relies on the one before. Timers drive the
 * steering packets and the slower passes over the player views.
 */
#include "battle/board/battle_node.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "foundation/rx/timers.h"
#include "model/config/game_config.h"
#include "model/states.h"
#include "net/manager/network_manager_api.h"
#include "storage/battery_saving.h"

namespace Mitosa::Battle {
namespace {

using Model::BattleObjectTypeEnum;
using BlobActionEnum = Net::RequestBatchedActionPacket::BlobActionEnum;

/// Below this squared length the move axis counts as zero, and the cells are told to stay where they are.
constexpr float kStillAxisSqr = 1e-10f;

/// The view's template: the configured one when it loads and carries the view, else a bare object with the view,
/// so that the board works before any art is configured. It waits, inactive, under `parent`.
template <class T>
Handle<T> BuildTemplate(const Model::AssetRef& path, SceneObject* parent, std::string name) {
    if (!path.empty()) {
        TemplateResult loaded = TemplateLoader::Current().Load(path);
        // Both must hold, a loaded root and the view on that very root; a view on a child object
        // does not count. In each other case the reason is logged and control falls through to the
        // bare object below.
        if (loaded.Root && loaded.Root->GetComponent<T>() != nullptr) {
            // Switched off before it enters the world, so that the template itself is never an
            // active object on the board.
            loaded.Root->SetActive(false);
            SceneObject& placed = World::Current().Add(std::move(loaded.Root), parent);
            return Handle<T>(placed.GetComponent<T>());
        }
        if (loaded.Error) {
            Log::Error("{}", loaded.Error->ToString());
        } else if (loaded.Root) {
            Log::Error("The cell template {} has no view on its root; a bare one is used", path);
        } else {
            Log::Error("The cell template {} is missing; a bare one is used", path);
        }
    }
    auto object = std::make_unique<SceneObject>(std::move(name));
    object->SetActive(false);
    // The reference stays good after the move below, because only the owning pointer changes hands
    // and the object itself stays where it is.
    T& view = object->AddComponent<T>();
    World::Current().Add(std::move(object), parent);
    return Handle<T>(&view);
}

// Pairs the template with the root its copies live under. The pool belongs to the caller, and its
// settings are shared with it, so they last as long as the pool needs them.
template <class T>
std::unique_ptr<Core::Pool<T>> MakePool(Core::IPoolNode& poolNode, const Handle<T>& original,
                                        const Handle<SceneObject>& root, BattleNode::PoolSize size) {
    auto settings = std::make_shared<Core::PoolSettings<T>>();
    settings->Template = original;
    settings->RootTransform = root;
    settings->InitialSize = size.Initial;
    settings->MinimalSize = size.Minimal;
    return poolNode.CreatePool(std::move(settings));
}

/// Walks a tick list from its end to its start, reading its length again at each step, so that a view that
/// finishes and leaves the list during its own tick keeps the others in place. Entries whose view is gone go.
template <class T, class Call>
void WalkBackwards(std::vector<Handle<T>>& views, Call call) {
    for (std::size_t i = views.size(); i > 0;) {
        --i;
        // One call can remove several views. With 5 entries, if the call at index 4 leaves only 2,
        // the next index 3 is past the end; i is set back to 2 and the walk goes on at index 1. An
        // emptied list sets i to 0 and ends it.
        if (i >= views.size()) {
            i = views.size();
            continue;
        }
        T* view = views[i].Get();
        if (view == nullptr) {
            // Only entries already visited move down here, so the indexes still to come keep their
            // views.
            views.erase(views.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        call(*view);
    }
}

// Finds the entry by address, removes the first match and keeps the order of the rest. The result
// tells whether the view was listed, which OnViewDestroyed uses to recognise a view it has already
// dealt with.
template <class T>
bool Untrack(std::vector<Handle<T>>& views, const T* view) {
    const auto found = std::ranges::find_if(views, [view](const Handle<T>& held) { return held.Get() == view; });
    if (found == views.end()) return false;
    views.erase(found);
    return true;
}

/// Drops the entry of `id` when it is `view`: an id may already belong to a newer view.
template <class Map, class View>
void EraseIfHeld(Map& views, std::int32_t id, const View* view) {
    const auto found = views.find(id);
    if (found != views.end() && found->second.Get() == view) views.erase(found);
}

}  // namespace

// The views' callbacks hold `_self` weakly and read the board's address through it. The 16 places
// reserved for own cells are a starting capacity and no limit.
BattleNode::BattleNode(Handle<SceneObject> fieldRoot)
    : _fieldRoot(std::move(fieldRoot)), _self(std::make_shared<BattleNode*>(this)) {
    _myCells.reserve(16);
}

BattleNode::~BattleNode() {
    // Views that outlive the board find nobody to call back.
    *_self = nullptr;
}

void BattleNode::OnConstruct() {
    RegisterInParent(this);
    const auto makeRoot = [this](const char* name) {
        return Handle<SceneObject>(&World::Current().Add(std::make_unique<SceneObject>(name), _fieldRoot.Get()));
    };
    _playerCellsRoot = makeRoot("PlayerCells");
    _massCellsRoot = makeRoot("MassCells");
    _virusCellsRoot = makeRoot("VirusCells");
}

Task<> BattleNode::OnActivate() {
    // Comes first because SettingsFor reads `_settings` for every view made further down. The
    // subscriptions start only after this wait, so nothing calls into a board that has no pools
    // yet.
    _settings = co_await _storage->GetAsync<Storage::SettingsStorage>();
    CreatePools();

    _emoticonModel->Selected.Subscribe([this](Net::MassSkinEnum selected) { _selectedSmile = selected; })
        .AddTo(DeactivateDisposables);
    _inputModel->SplitAction.BatchFrame()
        .Subscribe([this](const std::vector<Vector2>& points) { SendSplitActions(points); })
        .AddTo(DeactivateDisposables);
    _inputModel->FeedAction.BatchFrame()
        .Subscribe([this](const std::vector<Vector2>& points) { SendShootActions(points); })
        .AddTo(DeactivateDisposables);
    _inputModel->MoveAxis.Subscribe([this](Vector2 axis) { VelocityFeeder(axis); }).AddTo(DeactivateDisposables);

    // Showing a record may change the room's collection, so the loop runs over a copy of the
    // records. The shared pointers keep each one alive, and the check by id leaves out those
    // removed in the meantime.
    std::vector<std::shared_ptr<Model::CellRecord>> present;
    present.reserve(_room->Objects.Count());
    for (const auto& [id, record] : _room->Objects) present.push_back(record);
    for (const auto& record : present) {
        if (_room->Objects.ContainsKey(record->ObjectId())) OnObjectAdded(record);
    }

    // For the node's whole life, so it is made once.
    if (!_watchingPlayer) {
        _watchingPlayer = true;
        // Reduced to "there is a player or not", so that replacing one player object by another
        // does not reset the game state again. It goes to Disposables and so outlasts a
        // deactivation, which is why a second activation must not add another.
        _room->Player.Map([](const std::shared_ptr<Model::Player>& player) { return player != nullptr; })
            .DistinctUntilChanged()
            .Subscribe([this](bool connected) { MyPlayerConnected(connected); })
            .AddTo(Disposables);
    }

    _room->Objects.ObserveAdd()
        .Subscribe([this](const auto& added) { OnObjectAdded(added.Value); })
        .AddTo(DeactivateDisposables);
    _room->Objects.ObserveRemove()
        .Subscribe([this](const auto& removed) { OnObjectRemoved(removed.Key, removed.Value); })
        .AddTo(DeactivateDisposables);
    _room->Objects.ObserveReset().Subscribe([this] { Clear(); }).AddTo(DeactivateDisposables);
    _networkModel->SmoothPing.Subscribe([this](float ping) { PingChanged(ping); }).AddTo(DeactivateDisposables);

    Rx::Interval(kMoveSendPeriod, false).Subscribe([this] { VelocitySender(); }).AddTo(DeactivateDisposables);
    Rx::Interval(kVisibilityPeriod, true).Subscribe([this] { RefreshPlayerVisibility(); }).AddTo(DeactivateDisposables);
    Rx::Interval(kSortingPeriod, true).Subscribe([this] { SortingOrderRefresher(); }).AddTo(DeactivateDisposables);
    Rx::Interval(kRankingPeriod, true).Subscribe([this] { PlayersOrderRefresher(); }).AddTo(DeactivateDisposables);
}

void BattleNode::OnDispose() {
    // The views have to be dealt with before the roots they hang under are destroyed. After a
    // deactivation this call finds empty maps and no pools, and does nothing more.
    ReleaseBoard();
    for (Handle<SceneObject>* root : {&_playerCellsRoot, &_massCellsRoot, &_virusCellsRoot}) {
        if (SceneObject* object = root->Get()) World::Current().Destroy(*object);
    }
}

void BattleNode::CreatePools() {
    const Model::GameConfigSingleton& config = Model::GameConfigSingleton::Instance();
    // Templates are kept from one activation to the next and rebuilt only when their handle is
    // empty, while the pools are made anew each time, since ReleaseBoard disposes of them.
    if (!_playerTemplate) {
        _playerTemplate =
            BuildTemplate<PlayerController>(config.PlayerCellTemplate, _playerCellsRoot.Get(), "PlayerCellTemplate");
    }
    if (!_massTemplate) {
        _massTemplate =
            BuildTemplate<MassController>(config.MassCellTemplate, _massCellsRoot.Get(), "MassCellTemplate");
    }
    if (!_virusTemplate) {
        _virusTemplate =
            BuildTemplate<VirusController>(config.VirusCellTemplate, _virusCellsRoot.Get(), "VirusCellTemplate");
    }
    _playerPool = MakePool(*_poolNode, _playerTemplate, _playerCellsRoot, kPlayerPool);
    _massPool = MakePool(*_poolNode, _massTemplate, _massCellsRoot, kMassPool);
    _virusPool = MakePool(*_poolNode, _virusTemplate, _virusCellsRoot, kVirusPool);
    // Ties the release to the deactivation, so that the pools made above never outlive the
    // activation that made them.
    DeactivateDisposables.Add(MakeDisposable([this] { ReleaseBoard(); }));
}

void BattleNode::ReleaseBoard() {
    // The next activation shows the room's records again and gives the own cells back to the actor then.
    if (_room) {
        // Must come before Clear, which empties `_myCells`. Without it the actor would keep the
        // old cells, and the next activation would add the same records to it a second time.
        for (const Handle<PlayerController>& held : _myCells) {
            if (PlayerController* view = held.Get(); view && view->Record()) _room->Actor.RemoveCell(*view->Record());
        }
    }
    // Runs while the pools still exist, so that a view reporting its end goes back to its pool.
    // Once a pool is disposed, OnViewDestroyed destroys the object instead.
    Clear();
    if (_playerPool) _playerPool->Dispose();
    if (_massPool) _massPool->Dispose();
    if (_virusPool) _virusPool->Dispose();
    _playerPool.reset();
    _massPool.reset();
    _virusPool.reset();
}

bool BattleNode::IsOwn(const Model::CellRecord& record) const {
    // Without an own player (−1) the cells that have lost their owner (−1 too) are nobody's.
    const std::int32_t me = _room->PlayerId.Value();
    return me >= 0 && record.OwnerId().Value() == me;
}

// Called once for each view, as it is made, so a change of boost or battery saving counts here
// from the next view on. Own cells show their mass in any case, others only while the ShowMass
// boost is available. Ejected mass gets neither deformation nor a mass display, whatever the boost
// says.
CellSettings BattleNode::SettingsFor(const Model::CellRecord& record) const {
    const auto roomSize = static_cast<float>(_room->Size.Value());
    bool showMass = IsOwn(record);
    if (!showMass) {
        const auto* boost = _boosts->Boosts.TryGetValue(Net::BoostTypeEnum::ShowMass);
        showMass = boost != nullptr && boost->IsAvailable();
    }
    const bool deformations =
        _settings != nullptr && Storage::BatterySavingHelper::IsDeformationEnabled(_settings->BatterySaving.Value());
    switch (record.Type()) {
        case BattleObjectTypeEnum::Mass:
            return {roomSize, false, true, false};
        case BattleObjectTypeEnum::Virus:
            return {roomSize, deformations, true, showMass};
        default:
            return {roomSize, deformations, false, showMass};
    }
}

// Stores the same view three times, once under each interface. The addresses kept in the tick
// lists are those of the interface parts, so OnViewDestroyed must cast to the same interfaces to
// find them again.
void BattleNode::Track(const std::shared_ptr<Model::CellRecord>& record, Model::ICell& cell, ITickable& tick,
                       IFixedTickable& fixedTick) {
    _aliveObjectViews.insert_or_assign(record->ObjectId(), Handle<Model::ICell>(&cell));
    _tickable.emplace_back(&tick);
    _fixedTickable.emplace_back(&fixedTick);
}

void BattleNode::OnObjectAdded(const std::shared_ptr<Model::CellRecord>& record) {
    // Without pools the board is inactive and the record is skipped; OnActivate picks up the
    // records present in the room the next time.
    if (!record || !_playerPool || !_massPool || !_virusPool) return;
    const std::int32_t id = record->ObjectId();
    // Only the living views are checked. An id whose former view still shrinks may come again, and
    // then stands in both maps at once, each entry with its own view.
    if (_aliveObjectViews.contains(id)) {
        Log::Error("The board shows object {} already", id);
        return;
    }
    const CellSettings settings = SettingsFor(*record);
    const std::weak_ptr<BattleNode*> self = _self;
    switch (record->Type()) {
        case BattleObjectTypeEnum::Mass: {
            MassController& view = *_massPool->Get(true);
            view.Init(record, settings);
            Track(record, view, view, view);
            // The id is captured because the map entry has to be found even when the record has
            // gone. The weak pointer fails once the board is destroyed, and the inner pointer is
            // checked as well, since the destructor clears it first.
            view.OnDestroyed = [self, id](MassController& done) {
                if (const auto board = self.lock(); board && *board) (*board)->OnViewDestroyed(id, done);
            };
            break;
        }
        case BattleObjectTypeEnum::Virus: {
            VirusController& view = *_virusPool->Get(true);
            view.Init(record, settings);
            Track(record, view, view, view);
            view.OnDestroyed = [self, id](VirusController& done) {
                if (const auto board = self.lock(); board && *board) (*board)->OnViewDestroyed(id, done);
            };
            break;
        }
        case BattleObjectTypeEnum::Blob: {
            PlayerController& view = *_playerPool->Get(true);
            view.Init(record, settings);
            // The one place that fills `_myCells`. The actor gets the record and the list gets the
            // view, and both have to be undone together when the cell leaves, as OnObjectRemoved
            // and ReleaseBoard do.
            if (IsOwn(*record)) {
                _room->Actor.AddCell(record);
                _myCells.emplace_back(&view);
            }
            _playerCellViews.insert_or_assign(id, Handle<PlayerController>(&view));
            Track(record, view, view, view);
            view.OnDestroyed = [self, id](PlayerController& done) {
                if (const auto board = self.lock(); board && *board) (*board)->OnViewDestroyed(id, done);
            };
            break;
        }
        // Records of other types get no view and enter no map, so their later removal ends at the
        // first lookup in OnObjectRemoved.
        default:
            break;
    }
}

template <class T>
void BattleNode::OnViewDestroyed(std::int32_t objectId, T& view) {
    // The tick list decides whether the view is still the board's. A second report for the same
    // view stops here, which keeps it from being returned to its pool twice.
    if (!Untrack(_tickable, static_cast<const ITickable*>(&view))) return;
    Untrack(_fixedTickable, static_cast<const IFixedTickable*>(&view));
    const auto* cell = static_cast<const Model::ICell*>(&view);
    // If object 12 was removed and spawned again, the old view ends while `_aliveObjectViews`
    // holds the new one under 12. Comparing the view as well as the id leaves the new entry in
    // place.
    EraseIfHeld(_destroyingObjectViews, objectId, cell);
    // A view destroyed while its record is still in the room (a reset of the board) leaves every map, so that
    // no entry points at it once the pool hands it out again.
    EraseIfHeld(_aliveObjectViews, objectId, cell);
    if constexpr (std::is_same_v<T, PlayerController>) {
        EraseIfHeld(_playerCellViews, objectId, &view);
        Untrack(_myCells, &view);
    }
    Core::Pool<T>* pool = nullptr;
    if constexpr (std::is_same_v<T, PlayerController>) pool = _playerPool.get();
    if constexpr (std::is_same_v<T, MassController>) pool = _massPool.get();
    if constexpr (std::is_same_v<T, VirusController>) pool = _virusPool.get();
    if (pool != nullptr && !pool->IsDisposed()) {
        // Last, after every list and map has let go of the view, because the pool may hand it out
        // for another record from here on.
        pool->Return(&view);
    } else {
        World::Current().Destroy(view.Owner());
    }
}

// Moves the view from the living to the shrinking map but leaves it in the tick lists, since the
// shrink needs its ticks. The lists are left only when the view reports its end to
// OnViewDestroyed.
void BattleNode::OnObjectRemoved(std::int32_t key, const std::shared_ptr<Model::CellRecord>& record) {
    const auto alive = _aliveObjectViews.find(key);
    if (alive == _aliveObjectViews.end()) return;
    const Handle<Model::ICell> held = alive->second;
    _aliveObjectViews.erase(alive);
    Model::ICell* view = held.Get();
    if (view == nullptr) return;

    // The id was spawned and removed again while its first view still shrank: that one ends now, so that each id
    // has one shrinking view and every view is destroyed.
    if (const auto earlier = _destroyingObjectViews.find(key); earlier != _destroyingObjectViews.end()) {
        const Handle<Model::ICell> previous = earlier->second;
        // The handle is copied and the entry erased first, because DestroyImmediate may call back
        // into OnViewDestroyed, which looks into this same map.
        _destroyingObjectViews.erase(earlier);
        if (Model::ICell* shrinking = previous.Get()) shrinking->DestroyImmediate();
    }
    _destroyingObjectViews.insert_or_assign(key, held);

    // A player cell leaves the actor, the steered cells and the player views at once, so a
    // shrinking cell gets no more input and adds nothing to the ranking. Only player and virus
    // views are announced to the neighbours; ejected mass just shrinks.
    if (auto* player = dynamic_cast<PlayerController*>(view)) {
        if (record) _room->Actor.RemoveCell(*record);
        Untrack(_myCells, player);
        _playerCellViews.erase(key);
        RemoveNeighbourFromPlayerViews(*player);
    } else if (auto* virus = dynamic_cast<VirusController*>(view)) {
        RemoveNeighbourFromPlayerViews(*virus);
    }
    // Still alive unless a neighbour's farewell destroyed it.
    if (Model::ICell* leaving = held.Get()) leaving->DestroyAnimated();
}

void BattleNode::RemoveNeighbourFromPlayerViews(const DeformableController& leaving) {
    // A neighbour's reaction may end other views and so change `_playerCellViews`. The walk
    // therefore goes by ids and looks each up again, instead of holding an iterator into the map.
    std::vector<std::int32_t> ids = TakePlayerViewIds();
    for (const std::int32_t id : ids) {
        if (PlayerController* view = FindPlayerView(id); view && view != &leaving) view->RemoveNeighbour(leaving);
    }
    GiveBackPlayerViewIds(std::move(ids));
}

void BattleNode::Clear() {
    // Collected first because DestroyImmediate can lead to OnViewDestroyed, which erases from both
    // maps and would break a loop over them.
    std::vector<Handle<Model::ICell>> views;
    views.reserve(_aliveObjectViews.size() + _destroyingObjectViews.size());
    for (const auto& [id, view] : _aliveObjectViews) views.push_back(view);
    for (const auto& [id, view] : _destroyingObjectViews) views.push_back(view);
    for (const Handle<Model::ICell>& held : views) {
        if (Model::ICell* view = held.Get()) view->DestroyImmediate();
    }
    // Emptied only after the loop: OnViewDestroyed ignores views missing from the tick list, so
    // clearing that earlier would keep them from going back to their pools.
    _aliveObjectViews.clear();
    _destroyingObjectViews.clear();
    _playerCellViews.clear();
    _tickable.clear();
    _fixedTickable.clear();
    _myCells.clear();
}

void BattleNode::Tick(float deltaTime, float /*unscaledDeltaTime*/) {
    WalkBackwards(_tickable, [deltaTime](ITickable& view) { view.Tick(deltaTime); });
}

void BattleNode::FixedTick(float fixedDeltaTime, float /*unscaledFixedDeltaTime*/) {
    WalkBackwards(_fixedTickable, [fixedDeltaTime](IFixedTickable& view) { view.FixedTick(fixedDeltaTime); });
}

void BattleNode::MyPlayerConnected(bool connected) {
    if (connected) {
        _state->Reset<App::BattleState>();
        return;
    }
    // Whatever lies over the battle (a popup, the leave confirmation) and whether or not the switch to it has
    // happened yet: without a player the battle has nothing to show.
    if (_state->IsHeldOrPending<App::BattleState>() || _state->IsHeldOrPending<App::ExitBattleConfirmationState>()) {
        _state->Reset<App::MainMenuState>();
    }
}

// Sends nothing when the player is no longer in play, for instance when the lost player itself
// caused the switch to the menu.
void BattleNode::BattleStateExited() {
    if (_room && _room->IsPlaying()) Send(Net::RequestSpectate());
}

void BattleNode::PingChanged(float ping) {
    std::vector<std::int32_t> ids = TakePlayerViewIds();
    for (const std::int32_t id : ids) {
        if (PlayerController* view = FindPlayerView(id)) view->FeedPing(ping);
    }
    GiveBackPlayerViewIds(std::move(ids));
}

void BattleNode::SendSplitActions(std::span<const Vector2> points) {
    // A split carries no mass skin, hence the 0. Feeds carry the skin selected when the frame's
    // batch is sent, the same for all its points.
    SendBatched(BlobActionEnum::Split, points, 0);
}

void BattleNode::SendShootActions(std::span<const Vector2> points) {
    SendBatched(BlobActionEnum::Feed, points, static_cast<std::int32_t>(_selectedSmile));
}

void BattleNode::SendBatched(BlobActionEnum action, std::span<const Vector2> points, std::int32_t massSkin) const {
    // A packet counts its entries in one byte: a longer frame's actions go out in as many packets as they need.
    constexpr std::size_t kMax = Net::RequestBatchedActionPacket::kMaxEntries;
    // With 2 * kMax + 1 points, three packets go out and the last holds one entry. An empty span
    // sends nothing.
    for (std::size_t start = 0; start < points.size(); start += kMax) {
        Send(Net::RequestBatchedActionPacket::Create(
            action, points.subspan(start, std::min(kMax, points.size() - start)), massSkin));
    }
}

void BattleNode::VelocityFeeder(Vector2 /*axis*/) {}

void BattleNode::VelocitySender() {
    Model::MitosaActor& actor = _room->Actor;
    // No cells means nothing to steer: the view list is emptied and no packet goes out. Outside a
    // battle session the views are kept, but nothing is sent either.
    if (actor.CellCount() == 0) {
        _myCells.clear();
        return;
    }
    if (_gameModel->GameState.Value() != Model::GameStateEnum::BattleSession) return;
    const Vector2 axis = _inputModel->MoveAxis.Value();
    // Squared lengths save the root: the limit of 1e-10 stands for an axis shorter than 0.00001.
    // The target is then the own cells' mass centre, and the packet is sent all the same.
    const bool still = glm::dot(axis, axis) < kStillAxisSqr;
    const Vector2 target = still ? actor.MassCenter() : _inputModel->MoveWorldPoint.Value();
    // The length is passed on as it is: an axis of (0.3, 0.4) gives 0.5. The own views and the
    // server get the same target and speed, so both steer alike.
    const float normalizedSpeed = glm::length(axis);
    const InputData input{false, normalizedSpeed, target};
    WalkBackwards(_myCells, [&input](PlayerController& view) { view.FeedInput(input); });
    Send(Net::RequestMovePacket(target, normalizedSpeed));
}

void BattleNode::RefreshPlayerVisibility() {
    // Everybody is marked unseen first, then one visible cell is enough to mark its owner. A
    // player whose cells have all gone thus loses the mark on the next pass. Cells whose owner is
    // not in the room's list are passed over.
    for (const auto& [id, player] : _room->Players) {
        if (player) player->IsVisible = false;
    }
    std::vector<std::int32_t> ids = TakePlayerViewIds();
    for (const std::int32_t id : ids) {
        PlayerController* view = FindPlayerView(id);
        if (view == nullptr || !view->IsVisible()) continue;
        if (const auto* player = _room->Players.TryGetValue(view->OwnerId()); player && *player) {
            (*player)->IsVisible = true;
        }
    }
    GiveBackPlayerViewIds(std::move(ids));
}

void BattleNode::SortingOrderRefresher() {
    std::vector<std::int32_t> ids = TakePlayerViewIds();
    // An exception ends this pass for the views not yet reached. It is logged and goes no further,
    // so that the id list below is still given back.
    try {
        for (const std::int32_t id : ids) {
            if (PlayerController* view = FindPlayerView(id)) view->UpdateSortingOrder();
        }
    } catch (...) {
        Log::Exception();
    }
    GiveBackPlayerViewIds(std::move(ids));
}

void BattleNode::PlayersOrderRefresher() {
    if (_room->Players.Count() == 0) return;
    // Taken before the increment, so the first pass has number 0 and sorts. Passes without players
    // return above and are not counted.
    const int iteration = _orderRefreshIteration++;
    std::vector<std::int32_t> ids = TakePlayerViewIds();
    try {
        // The sums are built from nothing on each pass: team sums and player calculators are reset
        // before the first cell is added, or the mass of earlier passes would be counted again.
        _room->TeamMass.fill(0);
        for (const auto& [id, player] : _room->Players) {
            if (player) player->ResetCalculator();
        }
        for (const std::int32_t id : ids) {
            PlayerController* view = FindPlayerView(id);
            if (view == nullptr) continue;
            const auto* entry = _room->Players.TryGetValue(view->OwnerId());
            if (entry == nullptr || !*entry) continue;
            Model::Player& player = **entry;
            player.AddCellToCalculator(*view);
            // The team comes from the wire: a team the board keeps no sum for costs its players nothing else.
            if (player.Team >= 0 && player.Team < Model::RoomModel::kTeamCount) {
                _room->TeamMass[static_cast<std::size_t>(player.Team)] += view->Mass();
            }
        }
        const std::shared_ptr<Model::Player> me = _room->Player.Value();
        if (me && _gameModel->GameState.Value() == Model::GameStateEnum::BattleSession) {
            constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();
            // The mass is limited to what 32 bits hold: 3,000,000,000 is shown as 2,147,483,647,
            // and a negative value as 0.
            _gameModel->CurrentMass.SetValue(
                static_cast<std::int32_t>(std::clamp<std::int64_t>(me->Mass, 0, kLargest)));
        }
        // Sorting happens on passes 0, 2, 4 and so on, which at one pass every 0.5 s is once a
        // second; the masses themselves are renewed on every pass.
        if (iteration % 2 == 0) {
            // Heaviest first; an empty entry, which no processor makes, goes last.
            std::ranges::sort(_room->PlayersSortedByMass,
                              [](const std::shared_ptr<Model::Player>& a, const std::shared_ptr<Model::Player>& b) {
                                  // Two empty entries compare as equal, and an empty one never
                                  // comes before a filled one, which keeps the ordering consistent
                                  // as the sort requires.
                                  if (!a || !b) return a && !b;
                                  return a->Mass > b->Mass;
                              });
        }
    } catch (...) {
        Log::Exception();
    }
    GiveBackPlayerViewIds(std::move(ids));
}

std::vector<std::int32_t> BattleNode::TakePlayerViewIds() {
    // A walk nested in another takes an empty list and fills its own.
    std::vector<std::int32_t> ids = std::move(_playerViewIdsScratch);
    // The moved list still holds the ids of the last walk. Clearing drops them but keeps the
    // memory, and the map then supplies the ids in ascending order.
    ids.clear();
    for (const auto& [id, view] : _playerCellViews) ids.push_back(id);
    return ids;
}

void BattleNode::GiveBackPlayerViewIds(std::vector<std::int32_t> ids) {
    // Keeps the larger of two buffers. If a nested walk gave back room for 128 ids, an outer list
    // with room for 64 is simply freed.
    if (ids.capacity() >= _playerViewIdsScratch.capacity()) _playerViewIdsScratch = std::move(ids);
}

PlayerController* BattleNode::FindPlayerView(std::int32_t id) const {
    const auto found = _playerCellViews.find(id);
    // Null covers both an id without an entry and an entry whose view is gone, so callers need a
    // single check.
    return found == _playerCellViews.end() ? nullptr : found->second.Get();
}

Model::ICell* BattleNode::FindAlive(std::int32_t objectId) const {
    const auto found = _aliveObjectViews.find(objectId);
    return found == _aliveObjectViews.end() ? nullptr : found->second.Get();
}

Model::ICell* BattleNode::FindDestroying(std::int32_t objectId) const {
    const auto found = _destroyingObjectViews.find(objectId);
    return found == _destroyingObjectViews.end() ? nullptr : found->second.Get();
}

void BattleNode::Send(const Net::INetOutPacket& packet) const {
    // The manager is looked up for each packet, and without one the packet is dropped silently.
    if (Net::INetworkManager* network = Services::Find<Net::INetworkManager>()) network->SendPacket(packet);
}

}  // namespace Mitosa::Battle
