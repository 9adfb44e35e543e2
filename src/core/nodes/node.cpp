#include "core/nodes/node.h"

#include <boost/core/demangle.hpp>

#include <algorithm>
#include <stdexcept>

#include "core/nodes/facade_node.h"
#include "core/nodes/node_tree.h"
#include "engine/base/frame_scheduler.h"
#include "engine/base/log.h"
#include "engine/base/services.h"

namespace Mitosa::Core {

Node::Node() = default;

Node::~Node() {
    // A node ends disposed; children still attached here belong to a node that was never disposed.
    for (Node* child : std::exchange(_children, {})) {
        child->_parent = nullptr;
        delete child;
    }
}

FlatNodeList& Node::FlatList() {
    return Services::Get<FlatNodeList>();
}

std::string Node::DebugName() const {
    return ShortTypeName(boost::core::demangle(typeid(*this).name()));
}

Task<> Node::OnActivate() {
    co_return;
}

Task<> Node::OnDeactivate() {
    co_return;
}

bool Node::IsActiveInHierarchy() const {
    return State() == NodeStateEnum::Active && _desiredActiveSelf && _desiredActiveInHierarchy;
}

void Node::RequireConstructed() const {
    if (State() == NodeStateEnum::Created) throw std::logic_error("Tree construction is not completed.");
}

CancellationSource& Node::GetDeactivationCancellationTokenSource() {
    if (!_deactivationCancellation) _deactivationCancellation.emplace();
    return *_deactivationCancellation;
}

CancellationToken Node::GetDeactivationCancellationToken() {
    return GetDeactivationCancellationTokenSource().Token();
}

Node& Node::AddNode(std::unique_ptr<Node> owned, bool setActive) {
    Node* child = owned.release();
    NodeTree::SetDesiredActiveSelf(*child, setActive);
    NodeTree::SetDesiredActiveHierarchy(*child, _desiredActiveSelf && _desiredActiveInHierarchy);

    child->_parent = this;
    child->_container = std::make_unique<Container>(child, _container.get());
    FlatNodeList& list = FlatList();
    FlatNodeList::Handle entry = list.InsertAfter(child, _lastNodeInFlatList);
    child->_thisNodeInFlatList = entry;
    child->_lastNodeInFlatList = entry;
    _lastNodeInFlatList = entry;
    _children.push_back(child);
    child->_parentRegistration = MakeDisposable([this, child] { DetachFromParent(*child); });

    if (dynamic_cast<FacadeNodeBase*>(child)) _pendingFacades.push_back(child);
    return *this;
}

void Node::DetachFromParent(Node& child) {
    NodeLease lease(&child);
    if (_lastNodeInFlatList == child._thisNodeInFlatList) {
        FlatNodeList::ListNode* previous = child._thisNodeInFlatList->Previous();
        _lastNodeInFlatList = previous ? previous->shared_from_this() : nullptr;
    }
    std::erase(_children, &child);
    std::erase(_pendingFacades, &child);
    child.Dispose();
    child._thisNodeInFlatList->Dispose();
    child._parent = nullptr;
    child._container->Detach();
    Release(&child);
}

void Node::Dispose() {
    if (IsDisposed()) return;
    NodeLease lease(this);
    // The switch-off runs as far as it can now; what waits continues on its own, holding this node. With no engine
    // left to run it, what waits is dropped.
    if (IsActiveInHierarchy()) {
        Task<> switchOff = NodeTree::SetActiveAsync(this, false);
        if (Services::Find<FrameScheduler>()) FireAndForget(std::move(switchOff));
    }
    for (std::size_t i = _children.size(); i-- > 0;) {
        if (i < _children.size()) _children[i]->Dispose();
    }
    DeactivateDisposables.DisposeTryCatchAll();
    Disposables.DisposeTryCatchAll();
    _children.clear();
    if (_parentRegistration) std::exchange(_parentRegistration, {}).Dispose();
    OnDispose();
}

Node* Node::GetNodeInChildren(TypeToken type) {
    if (ClassFullName() == type.FullName) return this;
    for (Node* child : _children) {
        if (Node* found = child->GetNodeInChildren(type)) return found;
    }
    return nullptr;
}

void Node::Release(Node* node) {
    node->_released = true;
    if (node->_leases == 0) delete node;
}

void Node::Unlease() {
    if (--_leases == 0 && _released) delete this;
}

void NodeDeleter::operator()(Node* node) const {
    if (!node) return;
    {
        NodeLease lease(node);
        node->Dispose();
    }
    Node::Release(node);
}

}  // namespace Mitosa::Core
