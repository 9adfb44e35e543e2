/*
 * Keeps a private actor filled with the top player's cells and lends it to the camera model while
 * the node is active. A timer picks the target, and a changed target refills the actor from the
 * room's cell table; between picks the add, remove and reset events keep it current. Refills and
 * additions are both checked against `_currentTarget`, which decides whose cells are let in.
 */
#include "battle/camera/spectator_node.h"

#include "foundation/rx/timers.h"

namespace Mitosa::Battle {

void SpectatorNode::OnConstruct() {}

void SpectatorNode::OnAfterActivate() {
    _gameModel->GameState.SetValue(Model::GameStateEnum::Spectator);
    // Forgetting the old target makes the first pick refill the actor, even when the same player
    // still leads.
    _currentTarget = kNoTarget;
    _roomModel->PlayerCells.ObserveRemove()
        .Subscribe([this](const Rx::DictionaryRemoveEvent<std::int32_t, std::shared_ptr<Model::CellRecord>>& removed) {
            RemovePlayerCell(removed.Value);
        })
        .AddTo(DeactivateDisposables);
    _roomModel->PlayerCells.ObserveAdd()
        .Subscribe([this](const Rx::DictionaryAddEvent<std::int32_t, std::shared_ptr<Model::CellRecord>>& added) {
            AddPlayerCell(added.Value);
        })
        .AddTo(DeactivateDisposables);
    _roomModel->PlayerCells.ObserveReset()
        .Subscribe([this] { _spectatorActor.ClearCells(); })
        .AddTo(DeactivateDisposables);
    Rx::Interval(kRetargetPeriod, true).Subscribe([this] { SpectateForTheTopPlayer(); }).AddTo(DeactivateDisposables);
    _cinematicModel->FollowActorOverride = &_spectatorActor;
}

void SpectatorNode::OnAfterDeactivate() {
    // An override that someone else has set in the meantime is left alone; only this node's own
    // pointer is taken back.
    if (_cinematicModel && _cinematicModel->FollowActorOverride == &_spectatorActor) {
        _cinematicModel->FollowActorOverride = nullptr;
    }
}

void SpectatorNode::SpectateForTheTopPlayer() {
    const std::shared_ptr<Model::Player> top = _roomModel->GetTopPlayer();
    if (!top) {
        _spectatorActor.ClearCells();
        _currentTarget = kNoTarget;
        return;
    }
    if (top->Id == _currentTarget) return;
    // Set before the refill, because `FillActor` matches owners against it.
    _currentTarget = top->Id;
    FillActor();
}

void SpectatorNode::FillActor() {
    _spectatorActor.ClearCells();
    for (const auto& [id, record] : _roomModel->PlayerCells) {
        if (record && record->OwnerId().Value() == _currentTarget) _spectatorActor.AddCell(record);
    }
}

void SpectatorNode::AddPlayerCell(const std::shared_ptr<Model::CellRecord>& record) {
    if (record && record->OwnerId().Value() == _currentTarget) _spectatorActor.AddCell(record);
}

void SpectatorNode::RemovePlayerCell(const std::shared_ptr<Model::CellRecord>& record) {
    if (record) _spectatorActor.RemoveCell(*record);
}

}  // namespace Mitosa::Battle
