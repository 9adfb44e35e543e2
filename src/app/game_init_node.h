// The last part of the launch, run while the game initialises.
#pragma once

#include "core/gamestate/game_state_model.h"
#include "core/nodes/node.h"
#include "storage/local_storage.h"

namespace Mitosa::App {

/// Switched on once, by the initialisation state. After its activation it waits for the stored records, starts
/// the analytics, applies the stored language and then moves the game to the disconnected menu, which switches
/// it off again. A step that fails ends the loading with its exception, logged, and the game stays where it is.
class GameInitNode final : public Core::Node {
public:
    Task<> Load();

protected:
    void OnConstruct() override {}
    void OnAfterActivate() override;

private:
    Injected<Core::IGameStateModel> _state;
    Injected<Storage::ILocalStorage> _storage;
    /// Ends with the node, wherever it waits.
    Task<> _loading;

    REFLECT_INJECTABLE(GameInitNode, (Core::Node), (), (), (_state, _storage))
};

}  // namespace Mitosa::App
