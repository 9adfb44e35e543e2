// Building, starting and switching branches of the node tree.
#pragma once

#include <vector>

#include "core/nodes/node.h"
#include "engine/base/cancellation.h"
#include "engine/base/task.h"

namespace Mitosa::Core {

/// The operations on branches. Coroutines here take plain pointers and hold a lease on every node they touch, so a
/// node disposed meanwhile ends only when they are done with it. The in-progress flags are cleared on every exit,
/// including an exception or the operation being dropped, so an overlap is reported once and not for ever after.
class NodeTree {
public:
    /// Starts a whole tree from its root: construction, injection, activation, then the after-activation hooks.
    static Task<> InitNodes(Node* root, CancellationToken token = {});

    /// The one way to switch a node on or off at run time.
    static Task<> SetActiveAsync(Node* node, bool setActiveSelf, CancellationToken token = {});

    /// Switches the children off one at a time, last to first, then disposes them last to first.
    static Task<> DestroyChildrenAsync(Node* node);

    static void SetDesiredActiveSelf(Node& node, bool active);
    static void SetDesiredActiveHierarchy(Node& node, bool active);

    static void ConstructInternal(Node& node);
    static void InjectInternal(Node& node);
    static Task<> ActivateBranchInternal(Node* node, std::vector<NodeLease>* activated, CancellationToken token);
    static Task<> DeactivateBranchInternal(Node* node);

private:
    static void RegisterFacades(Node& node);
};

}  // namespace Mitosa::Core
