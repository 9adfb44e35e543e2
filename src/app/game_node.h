// The parent of the game's feature nodes.
#pragma once

#include "core/gamestate/game_state_model.h"
#include "core/nodes/node.h"

namespace Mitosa::App {

/// Adds the battle group (on) and, off, the menu, initialisation, server-list, connector, app-update and
/// analytics nodes, which the game states switch from then on; once the tree is up it asks for the
/// initialisation state.
class GameNode final : public Core::Node {
protected:
    void OnConstruct() override;
    void OnAfterActivate() override;

private:
    Injected<Core::IGameStateModel> _state;
    REFLECT_INJECTABLE(GameNode, (Core::Node), (), (), (_state))
};

}  // namespace Mitosa::App
