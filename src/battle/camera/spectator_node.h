// Spectating: the camera follows the room's top player.
#pragma once

#include "core/nodes/node.h"

namespace Mitosa::Battle {

/// Switched on by the spectating and chat states.
class SpectatorNode final : public Core::Node {
protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(SpectatorNode, (Core::Node), (), (), ())
};

}  // namespace Mitosa::Battle
