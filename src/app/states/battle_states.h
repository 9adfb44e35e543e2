// The battle, and the confirmation of leaving it.
#pragma once

#include "core/gamestate/base_game_state.h"
#include "model/room/game_model.h"

namespace Mitosa::App {

/// The battle HUD and the controls. Collecting its deactivation list tells the board that the battle is being
/// left, before any hook of the switch runs.
class BattleState final : public Core::BaseGameState {
public:
    /// The coin header shows the battle score.
    void OnBeforeActivate() override;
    /// The game phase becomes the battle session; a back from a popup sets it again, which changes nothing.
    void OnAfterActivate() override;

protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;

private:
    Injected<Model::GameModel> _game;
    REFLECT_INJECTABLE(BattleState, (Core::BaseGameState), (), (), (_game))
};

/// Pushed over the battle: it hides the controls and asks through the common confirmation's context, which it
/// shares. Going back applies the battle's list again.
class ExitBattleConfirmationState final : public Core::BaseGameState {
protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;
    REFLECT_INJECTABLE(ExitBattleConfirmationState, (Core::BaseGameState), (), (), ())
};

}  // namespace Mitosa::App
