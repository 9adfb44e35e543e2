// Inert until the controls are built.
#include "battle/controls/player_controls_node.h"

namespace Mitosa::Battle {

void PlayerControlsNode::OnConstruct() {}

}  // namespace Mitosa::Battle
