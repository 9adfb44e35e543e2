/*
 * Fills the scene's type registry with the components that cell templates refer to: the engine's
 * render and physics types go in first, then the battle's own. RegisterBattleTypes has to run
 * before the board loads its first cell template, since templates name these types.
 */
#include "battle/battle_types.h"

#include "battle/cells/camera_world_raycaster.h"
#include "battle/cells/cell_renderer.h"
#include "battle/cells/mass_controller.h"
#include "battle/cells/player_controller.h"
#include "battle/cells/sorting_order_target.h"
#include "battle/cells/virus_controller.h"
#include "battle/food/food_script.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/scene/scene_types.h"

namespace Mitosa::Battle {

void RegisterBattleTypes(SceneTypes& types) {
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    types.RegisterComponent<CellRenderer>();
    types.RegisterComponent<SortingOrderTarget>();
    types.RegisterComponent<PlayerController>();
    types.RegisterComponent<VirusController>();
    types.RegisterComponent<MassController>();
    types.RegisterComponent<CameraWorldRaycaster>();
    types.RegisterComponent<FoodScript>();
}

}  // namespace Mitosa::Battle
