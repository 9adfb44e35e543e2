/*
 * Builds the battle's branch around one scene object, which is made first because the field, food
 * and board nodes take its handle in their constructors. Disposal destroys that object if it still
 * exists.
 */
#include "battle/field/battle_group_node.h"

#include <memory>

#include "battle/board/battle_node.h"
#include "battle/camera/cinematic_camera_node.h"
#include "battle/camera/spectator_node.h"
#include "battle/controls/player_controls_node.h"
#include "battle/field/field_node.h"
#include "battle/food/food_controller_node.h"
#include "engine/scene/world.h"
#include "net/dispatch/network_node.h"

namespace Mitosa::Battle {

void BattleGroupNode::OnConstruct() {
    SceneObject& root = World::Current().Add(std::make_unique<SceneObject>("Battle Field"));
    _battleFieldRoot = &root;
    AddNode(std::make_unique<Net::NetworkNode>());
    AddNode(std::make_unique<FieldNode>(_battleFieldRoot));
    AddNode(std::make_unique<FoodControllerNode>(_battleFieldRoot));
    AddNode(std::make_unique<BattleNode>(_battleFieldRoot));
    AddNode(std::make_unique<CinematicCameraNode>());
    // Passing false leaves this node and the spectator switched off when added, so the controls
    // create no input set until they are activated.
    AddNode(std::make_unique<PlayerControlsNode>(), false);
    AddNode(std::make_unique<SpectatorNode>(), false);
}

void BattleGroupNode::OnDispose() {
    if (SceneObject* root = _battleFieldRoot.Get()) World::Current().Destroy(*root);
}

}  // namespace Mitosa::Battle
