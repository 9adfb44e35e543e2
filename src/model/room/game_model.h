// The phase of the game and the masses of the running battle.
#pragma once

#include <cstdint>

#include "engine/base/date_time.h"
#include "engine/base/enum.h"
#include "foundation/rx/composite_disposable.h"
#include "foundation/rx/reactive_property.h"
#include "foundation/rx/read_only_reactive_property.h"

namespace Mitosa::Model {

enum class GameStateEnum : std::int32_t {
    Disconnected = 0,
    MenuNetConnected = 1,
    MenuRoomJoined = 2,
    BattleSession = 3,
    Spectator = 4,
};
REFLECT_ENUM(GameStateEnum, Disconnected, MenuNetConnected, MenuRoomJoined, BattleSession, Spectator)

/// Entering a battle zeroes both masses; `MaxMass` then follows the largest `CurrentMass` of that battle.
class GameModel {
public:
    GameModel();
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

    Rx::ReactiveProperty<GameStateEnum> GameState{GameStateEnum::Disconnected};
    /// UTC; set when the own player's connection arrives.
    DateTime BattleStartTime = DateTime::MinValue;
    /// The own player's total mass now.
    Rx::ReactiveProperty<std::int32_t> CurrentMass{0};
    Rx::ReactiveProperty<std::int32_t> MaxMass{0};
    /// True exactly while the phase is `BattleSession`.
    const Rx::IReadOnlyReactiveProperty<bool>& IsPlaying() const { return _isPlaying; }

private:
    Rx::ReadOnlyReactiveProperty<bool> _isPlaying;
    Rx::CompositeDisposable _rules;
};

}  // namespace Mitosa::Model
