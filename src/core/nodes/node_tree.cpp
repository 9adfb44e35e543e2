#include "core/nodes/node_tree.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/nodes/facade_node.h"
#include "engine/base/log.h"

namespace Mitosa::Core {

namespace {

/// Sets an in-progress flag for as long as it lives; it lives in the operation's frame, so it is cleared however
/// the operation ends, also when its owner drops it.
class InProgress {
public:
    explicit InProgress(bool& flag) : _flag(&flag) { *_flag = true; }
    InProgress(const InProgress&) = delete;
    InProgress& operator=(const InProgress&) = delete;
    ~InProgress() { Clear(); }
    void Clear() {
        if (_flag) *std::exchange(_flag, nullptr) = false;
    }

private:
    bool* _flag;
};

bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

bool WantsActive(const Node& node) {
    return node.DesiredActiveSelf() && node.DesiredActiveInHierarchy();
}

}  // namespace

void NodeTree::SetDesiredActiveSelf(Node& node, bool active) {
    if (node._desiredActiveSelf == active) return;
    node._desiredActiveSelf = active;
    for (Node* child : node._children) SetDesiredActiveHierarchy(*child, active && node._desiredActiveInHierarchy);
}

void NodeTree::SetDesiredActiveHierarchy(Node& node, bool active) {
    if (node._desiredActiveInHierarchy == active) return;
    node._desiredActiveInHierarchy = active;
    for (Node* child : node._children) SetDesiredActiveHierarchy(*child, active && node._desiredActiveSelf);
}

void NodeTree::ConstructInternal(Node& node) {
    NodeLease lease(&node);
    const bool created = node.State() == NodeStateEnum::Created;
    if (created) node.OnConstruct();
    for (std::size_t i = 0; i < node._children.size(); ++i) {
        Node& child = *node._children[i];
        if (child.State() == NodeStateEnum::Created) ConstructInternal(child);
    }
    if (created) node.SetState(NodeStateEnum::Constructed);
    RegisterFacades(node);
}

void NodeTree::RegisterFacades(Node& node) {
    for (Node* child : std::exchange(node._pendingFacades, {})) {
        for (const FacadeNodeBase::Facade& facade : static_cast<FacadeNodeBase*>(child)->Facades()) {
            node._container->Register(facade.Type, facade.Object);
        }
    }
}

void NodeTree::InjectInternal(Node& node) {
    NodeLease lease(&node);
    if (node.State() == NodeStateEnum::Constructed) node._container->Inject(node, node);
    for (std::size_t i = 0; i < node._children.size(); ++i) InjectInternal(*node._children[i]);
}

Task<> NodeTree::InitNodes(Node* root, CancellationToken token) {
    NodeLease lease(root);
    if (!root->_container) root->_container = std::make_unique<Container>(root, nullptr);
    ConstructInternal(*root);
    InjectInternal(*root);
    std::vector<NodeLease> activated;
    co_await ActivateBranchInternal(root, &activated, token);
    token.ThrowIfCancellationRequested();
    for (const NodeLease& node : activated) {
        if (!node->IsDisposed()) node->OnAfterActivate();
    }
}

Task<> NodeTree::ActivateBranchInternal(Node* node, std::vector<NodeLease>* activated, CancellationToken token) {
    NodeLease lease(node);
    token.ThrowIfCancellationRequested();
    if (!WantsActive(*node) || node->IsDisposed()) co_return;
    if (node->_activationInProgress) {
        throw std::logic_error(
            fmt::format("Activation called twice in loop! {} {}", node->ClassFullName(), EnumName(node->State())));
    }
    InProgress inProgress(node->_activationInProgress);

    std::exception_ptr failure;
    try {
        if (node->State() == NodeStateEnum::Created) {
            if (dynamic_cast<FacadeNodeBase*>(node)) {
                Log::Error(
                    "You are trying to use dynamic creation of '{}: FacadeNode<>' in {}.OnActivate() state. Facades "
                    "creation via AddNode() only allowed in OnConstruct() !",
                    node->Node::DebugName(), node->_parent ? node->_parent->Node::DebugName() : std::string("<none>"));
                // It is never offered: its parent registered its facades when it was constructed.
                if (node->_parent) std::erase(node->_parent->_pendingFacades, node);
            }
            ConstructInternal(*node);
            InjectInternal(*node);
        }
        if (node->State() != NodeStateEnum::Active) {
            node->DeactivateDisposables.Add(MakeDisposable([node] {
                if (auto source = std::exchange(node->_deactivationCancellation, std::nullopt)) source->Cancel();
            }));
            co_await node->OnActivate();
            activated->emplace_back(node);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (IsCancellation(failure)) std::rethrow_exception(failure);
        Log::Error("Failed to Activate {}", node->Node::DebugName());
        Log::Exception(failure);
        co_return;
    }

    if (!WantsActive(*node)) co_return;  // switched off while it was activating
    for (std::size_t i = 0; i < node->_children.size(); ++i) {
        co_await ActivateBranchInternal(node->_children[i], activated, token);
    }
    inProgress.Clear();
    node->SetState(NodeStateEnum::Active);
}

Task<> NodeTree::DeactivateBranchInternal(Node* node) {
    NodeLease lease(node);
    if (WantsActive(*node)) {
        Log::Warning("Strange behaviour. {}", node->ClassFullName());
        co_return;
    }
    if (node->_deactivationInProgress) {
        throw std::logic_error(fmt::format("Deactivation called twice in loop! {}", node->ClassFullName()));
    }
    InProgress inProgress(node->_deactivationInProgress);
    for (std::size_t i = 0; i < node->_children.size(); ++i) co_await DeactivateBranchInternal(node->_children[i]);
    if (node->State() == NodeStateEnum::Active) co_await node->OnDeactivate();
    node->DeactivateDisposables.Clear();
    node->SetState(NodeStateEnum::Inactive);
    inProgress.Clear();
    node->OnAfterDeactivate();
}

Task<> NodeTree::SetActiveAsync(Node* node, bool setActiveSelf, CancellationToken token) {
    NodeLease lease(node);
    if (node->IsDisposed() && setActiveSelf) co_return;
    const bool before = WantsActive(*node);
    SetDesiredActiveSelf(*node, setActiveSelf);
    const bool after = WantsActive(*node);
    if (before == after && node->IsActiveInHierarchy() == setActiveSelf) co_return;
    if (!setActiveSelf) {
        co_await DeactivateBranchInternal(node);
        co_return;
    }
    std::vector<NodeLease> activated;
    co_await ActivateBranchInternal(node, &activated, token);
    for (const NodeLease& each : activated) {
        if (!each->IsDisposed()) each->OnAfterActivate();
    }
}

Task<> NodeTree::DestroyChildrenAsync(Node* node) {
    NodeLease lease(node);
    std::vector<NodeLease> children;
    for (Node* child : node->_children) children.emplace_back(child);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        co_await SetActiveAsync(child->Get(), false);
    }
    for (auto child = children.rbegin(); child != children.rend(); ++child) (*child)->Dispose();
}

}  // namespace Mitosa::Core
