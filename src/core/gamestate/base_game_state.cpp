/*
 * Builds a state's change lists by clearing a member list and pointing _currentSet at it while the
 * schema method runs, which is where ActivateUI and ActivateNode add their entries.
 */
#include "core/gamestate/base_game_state.h"

namespace Mitosa::Core {

std::vector<BaseGameState::Change> BaseGameState::Collect(std::vector<Change>& list, void (BaseGameState::*build)()) {
    list.clear();
    _currentSet = &list;
    (this->*build)();
    _currentSet = nullptr;
    return list;
}

std::vector<BaseGameState::Change> BaseGameState::CollectDeactivationChanges() {
    return Collect(_deactivationChanges, &BaseGameState::BuildDeactivationSchema);
}

std::vector<BaseGameState::Change> BaseGameState::CollectActivationChanges() {
    return Collect(_activationChanges, &BaseGameState::BuildActivationSchema);
}

}  // namespace Mitosa::Core
