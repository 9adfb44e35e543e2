#include "app/standins/battle_standins.h"

#include <memory>

#include "net/dispatch/network_node.h"

namespace Mitosa::Battle {

void BattleGroupNode::OnConstruct() {
    // The connection's packets reach the models through this node, first of the group and on for the whole run.
    AddNode(std::make_unique<Net::NetworkNode>());
    AddNode(std::make_unique<BattleNode>());
    AddNode(std::make_unique<PlayerControlsNode>(), false);
    AddNode(std::make_unique<SpectatorNode>(), false);
}

void PlayerControlsNode::OnConstruct() {}

void SpectatorNode::OnConstruct() {}

void BattleNode::OnConstruct() {}

}  // namespace Mitosa::Battle
