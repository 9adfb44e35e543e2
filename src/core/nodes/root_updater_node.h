// The root of a tree, which drives the ticks of every Active node.
#pragma once

#include "core/nodes/node.h"

namespace Mitosa::Core {

/// Walks the flat list once per frame and once per fixed step and ticks every node whose state is Active, in tree
/// order; the root itself is not ticked. A node detached during its own tick ends the pass for that frame; one that
/// throws ends it too, and the exception reaches the caller. A pass allocates nothing.
class RootUpdaterNode : public Node, public IUpdater {
public:
    void UpdatePass(float deltaTime, float unscaledDeltaTime);
    void FixedUpdatePass(float fixedDeltaTime, float unscaledFixedDeltaTime);

    REFLECT_INJECTABLE(RootUpdaterNode, (Node, IUpdater), (), (), ())
};

}  // namespace Mitosa::Core
