#include "app/standins/battle_standins.h"

#include <memory>

#include "battle/food/food_controller_node.h"
#include "net/dispatch/network_node.h"

namespace Mitosa::Battle {

void BattleGroupNode::OnConstruct() {
    // The connection's packets reach the models through this node, first of the group and on for the whole run.
    AddNode(std::make_unique<Net::NetworkNode>());
    // The pellets are on for the whole run; until the field exists their scene object sits at the scene's root.
    AddNode(std::make_unique<FoodControllerNode>());
    AddNode(std::make_unique<BattleNode>());
    AddNode(std::make_unique<CinematicCameraNode>());
    AddNode(std::make_unique<PlayerControlsNode>(), false);
    AddNode(std::make_unique<SpectatorNode>(), false);
}

void BattleNode::OnConstruct() {}

}  // namespace Mitosa::Battle
