// The game-state manager's published state.
#pragma once

#include "core/gamestate/state_switch_flags.h"
#include "core/nodes/type_token.h"

namespace Mitosa::Core {

class IGameState;

/// The top of the state stack as of the last switch: not ready from the moment a switch has chosen its new top
/// until it has completed.
struct StateState {
    TypeToken StateType;
    bool IsReady = false;
    StateSwitchFlagsEnum Flags = StateSwitchFlagsEnum::None;
    IGameState* StateObject = nullptr;

    static StateState None() { return {}; }

    /// True when the top state is exactly `T`; a subclass does not count.
    template <class T>
    bool Is() const {
        return !StateType.IsEmpty() && StateType == TypeToken::Of<T>();
    }
};

}  // namespace Mitosa::Core
