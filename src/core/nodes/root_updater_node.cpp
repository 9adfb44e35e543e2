#include "core/nodes/root_updater_node.h"

namespace Mitosa::Core {

namespace {

template <class Visit>
void WalkActive(Visit visit) {
    auto cursor = Node::FlatList().GetEnumerator();
    while (cursor.MoveNext()) {
        Node* node = cursor.Current();
        if (node->State() != NodeStateEnum::Active) continue;
        const NodeLease lease(node);
        visit(*node);
    }
}

}  // namespace

void RootUpdaterNode::UpdatePass(float deltaTime, float unscaledDeltaTime) {
    WalkActive([&](Node& node) { node.Tick(deltaTime, unscaledDeltaTime); });
}

void RootUpdaterNode::FixedUpdatePass(float fixedDeltaTime, float unscaledFixedDeltaTime) {
    WalkActive([&](Node& node) { node.FixedTick(fixedDeltaTime, unscaledFixedDeltaTime); });
}

}  // namespace Mitosa::Core
