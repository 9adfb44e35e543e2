// Stand-ins for the battle's nodes until the battle is built: the tree and the game states find them under their
// own names, and they do nothing.
// Each defines a member out of line, so that linking a real class beside its stand-in fails loudly.
#pragma once

#include "battle/camera/cinematic_camera_node.h"
#include "battle/camera/spectator_node.h"
#include "battle/controls/player_controls_node.h"
#include "core/nodes/node.h"

namespace Mitosa::Battle {

/// Will turn the room's records into the board.
class BattleNode final : public Core::Node {
public:
    /// Told when the battle state is being left; the board will ask to spectate while the player still plays.
    void BattleStateExited() { ++ExitsTold; }
    int ExitsTold = 0;

protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(BattleNode, (Core::Node), (), (), ())
};

/// The battle's group: the connection's packets, the food field, the board, the camera, the controls (off) and the
/// spectator (off).
class BattleGroupNode final : public Core::Node {
protected:
    void OnConstruct() override;
    REFLECT_INJECTABLE(BattleGroupNode, (Core::Node), (), (), ())
};

}  // namespace Mitosa::Battle
