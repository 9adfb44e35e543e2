#include "app/standins/battle_standins.h"

#include <memory>

namespace Mitosa::Battle {

void BattleGroupNode::OnConstruct() {
    AddNode(std::make_unique<BattleNode>());
    AddNode(std::make_unique<PlayerControlsNode>(), false);
    AddNode(std::make_unique<SpectatorNode>(), false);
}

void PointerInputNode::OnConstruct() {}

void PlayerControlsNode::OnConstruct() {}

void SpectatorNode::OnConstruct() {}

void BattleNode::OnConstruct() {}

}  // namespace Mitosa::Battle
