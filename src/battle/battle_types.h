// The battle's components that templates name.
#pragma once

namespace Mitosa {
class SceneTypes;
}

namespace Mitosa::Battle {

/// Lets the cell templates name the views, their renderer and sorting parts, and the camera's view of the board.
/// The engine's render and physics types are registered as well, since every cell template uses them.
void RegisterBattleTypes(SceneTypes& types);

}  // namespace Mitosa::Battle
