/*
 * Derives the playing flag from the game state, zeroes both masses when a battle begins, and keeps
 * MaxMass at the highest CurrentMass since.
 */
#include "model/room/game_model.h"

#include <algorithm>

namespace Mitosa::Model {

GameModel::GameModel()
    : _isPlaying(GameState.Map([](GameStateEnum state) { return state == GameStateEnum::BattleSession; })) {
    // Skip(1) drops the state replayed on subscribing, so only later changes reset the masses.
    GameState.Skip(1)
        .Filter([](GameStateEnum state) { return state == GameStateEnum::BattleSession; })
        .Subscribe([this] {
            CurrentMass.SetValue(0);
            MaxMass.SetValue(0);
        })
        .AddTo(_rules);
    CurrentMass.Subscribe([this](std::int32_t mass) { MaxMass.SetValue(std::max(mass, MaxMass.Value())); })
        .AddTo(_rules);
}

}  // namespace Mitosa::Model
