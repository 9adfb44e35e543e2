// The battle controls: the player's input becomes steering, splits and feeds.
#pragma once

#include "core/nodes/node.h"

namespace Mitosa::Battle {

/// Inactive until the battle state switches it on.
class PlayerControlsNode final : public Core::Node {
protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(PlayerControlsNode, (Core::Node), (), (), ())
};

}  // namespace Mitosa::Battle
