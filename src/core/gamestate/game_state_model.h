// The game-state manager as the rest of the application sees it.
#pragma once

#include "core/gamestate/state_state.h"
#include "core/gamestate/state_switch_flags.h"
#include "core/nodes/type_token.h"
#include "engine/base/reflection.h"

namespace Mitosa::Core {

/// Requests only queue an operation and return at once: true when it was queued, false when it was refused as a
/// duplicate. The switch happens in a later frame, one operation at a time.
class IGameStateModel {
public:
    virtual ~IGameStateModel() = default;

    /// A copy of the published value, not an observable.
    virtual StateState CurrentState() const = 0;

    /// True while `T` is anywhere on the stack, is being switched to, or is named by a request still waiting.
    template <class T>
    bool IsHeldOrPending() const {
        return IsHeldOrPending(TypeToken::Of<T>());
    }
    virtual bool IsHeldOrPending(TypeToken state) const = 0;

    /// Makes `T` the top of the stack, keeping the states below.
    template <class T>
    bool Set(StateSwitchFlagsEnum flags = StateSwitchFlagsEnum::None) {
        return Set(TypeToken::Of<T>(), flags);
    }
    /// Empties the stack and makes `T` its only state.
    template <class T>
    bool Reset(StateSwitchFlagsEnum flags = StateSwitchFlagsEnum::None) {
        return Reset(TypeToken::Of<T>(), flags);
    }
    /// Removes the top state and returns to the one below.
    virtual bool Back(StateSwitchFlagsEnum flags = StateSwitchFlagsEnum::None) = 0;

    virtual bool Set(TypeToken state, StateSwitchFlagsEnum flags) = 0;
    virtual bool Reset(TypeToken state, StateSwitchFlagsEnum flags) = 0;

    REFLECT_INTERFACE(IGameStateModel)
};

}  // namespace Mitosa::Core
