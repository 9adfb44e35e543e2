// The states of the launch: initialising, then the menu while no server is connected.
#pragma once

#include "core/gamestate/base_game_state.h"
#include "engine/base/task.h"
#include "model/room/game_model.h"

namespace Mitosa::App {

/// The screen block and the toasts come up and the initialisation node runs; nothing later closes those two.
class GameInitState final : public Core::BaseGameState {
protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;
    REFLECT_INJECTABLE(GameInitState, (Core::BaseGameState), (), (), ())
};

/// The menu with no server: it switches on the nodes that find and connect a server, and leaving it switches
/// off only the menu node, so those stay on for the rest of the run.
class DisconnectedState final : public Core::BaseGameState {
public:
    /// The first time, also logs how long after the start the menu was drawn.
    void OnAfterActivate() override;

protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;

private:
    static Task<> LogFirstDrawing();

    Injected<Model::GameModel> _game;
    Task<> _firstDrawing;
    bool _drawn = false;
    REFLECT_INJECTABLE(DisconnectedState, (Core::BaseGameState), (), (), (_game))
};

}  // namespace Mitosa::App
