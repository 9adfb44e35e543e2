// The battle's branch of the node tree.
#pragma once

#include "core/nodes/node.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Battle {

/// Makes the scene object "Battle Field", under which every battle object is placed, and adds the battle's nodes:
/// the connection's packets, the field, the food, the board and the camera, on for the whole run, and the controls
/// and the spectator, which the game states switch.
class BattleGroupNode final : public Core::Node {
public:
    SceneObject* BattleFieldRoot() const { return _battleFieldRoot.Get(); }

protected:
    void OnConstruct() override;
    void OnDispose() override;

private:
    Handle<SceneObject> _battleFieldRoot;

    REFLECT_INJECTABLE(BattleGroupNode, (Core::Node), (), (), ())
};

}  // namespace Mitosa::Battle
