#include "app/standins/battle_standins.h"

#include <memory>

namespace Mitosa::Battle {

void BattleGroupNode::OnConstruct() {
    AddNode(std::make_unique<BattleNode>());
    AddNode(std::make_unique<PlayerControlsNode>(), false);
    AddNode(std::make_unique<SpectatorNode>(), false);
}

}  // namespace Mitosa::Battle
