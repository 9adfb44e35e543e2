// Makes the application's game states known to the running engine.
#pragma once

namespace Mitosa::App {

/// Registers every state class with the engine's types, once per engine, before the game-state manager starts:
/// it makes one of each.
void RegisterAppStates();

}  // namespace Mitosa::App
