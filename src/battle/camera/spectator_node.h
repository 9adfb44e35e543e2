// Spectating: the camera follows the room's top player.
#pragma once

#include <climits>
#include <cstdint>

#include "core/nodes/node.h"
#include "model/battle/mitosa_actor.h"
#include "model/room/camera_models.h"
#include "model/room/game_model.h"
#include "model/room/room_model.h"

namespace Mitosa::Battle {

/// While on, gathers the cells of the room's heaviest player into an actor of its own and has the battle camera
/// follow it. The top player is picked again at once and every `kRetargetPeriod` seconds; the actor is rebuilt only
/// when that player changes, and in between follows the player's cells as they come and go. Switched on by the
/// spectating and chat states; each switch-on starts from no target.
class SpectatorNode final : public Core::Node {
public:
    static constexpr double kRetargetPeriod = 5.0;
    /// The target before the first switch-on.
    static constexpr std::int32_t kNotStarted = -1;
    /// The target while on and following nobody.
    static constexpr std::int32_t kNoTarget = INT32_MIN;

    /// Makes the room's top player the target, rebuilding the actor when that is a change.
    void SpectateForTheTopPlayer();
    void AddPlayerCell(const std::shared_ptr<Model::CellRecord>& record);
    /// A removed record leaves the actor whoever owns it now: a player who left no longer owns his cells.
    void RemovePlayerCell(const std::shared_ptr<Model::CellRecord>& record);

    std::int32_t CurrentTarget() const { return _currentTarget; }
    const Model::MitosaActor& Actor() const { return _spectatorActor; }

protected:
    void OnConstruct() override;
    void OnAfterActivate() override;
    void OnAfterDeactivate() override;

private:
    void FillActor();

    Injected<Model::GameModel> _gameModel;
    Injected<Model::RoomModel> _roomModel;
    Injected<Model::CinematicCameraModel> _cinematicModel;

    Model::MitosaActor _spectatorActor;
    std::int32_t _currentTarget = kNotStarted;

    REFLECT_INJECTABLE(SpectatorNode, (Core::Node), (), (), (_gameModel, _roomModel, _cinematicModel))
};

}  // namespace Mitosa::Battle
