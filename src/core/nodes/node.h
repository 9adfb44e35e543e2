// The unit of behaviour of the application: a node of the one tree.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/nodes/container.h"
#include "core/nodes/inject_target.h"
#include "core/nodes/node_interfaces.h"
#include "core/nodes/type_token.h"
#include "engine/base/cancellation.h"
#include "engine/base/disposable.h"
#include "engine/base/task.h"
#include "foundation/collections/linked_list_with_insert.h"
#include "foundation/rx/composite_disposable.h"
#include "foundation/rx/reactive_property.h"

namespace Mitosa::Core {

class Node;
class NodeLease;

/// One list of every attached node of the running engine, in tree order; the ticks walk it.
using FlatNodeList = Tools::LinkedListWithInsert<Node*>;

/// A node is created by its parent, constructed once (it adds its children in `OnConstruct`), injected once, then
/// switched on and off any number of times, ticked while Active, and finally disposed. Its parent owns it. Once it
/// is detached it owns itself and ends as soon as no operation, pass or call is still using it, so that disposal
/// from inside a hook, a tick or a parent's loop never frees what is still running.
///
/// Every node class describes itself with `REFLECT_INJECTABLE`, which is how its `Injected<T>` fields are found.
class Node : public IInjectTarget, public IUpdatable, public IFixedUpdatable, public IDisposable {
public:
    Node();
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    /// The class name, for diagnostics only.
    virtual std::string DebugName() const;

    void Tick(float /*deltaTime*/, float /*unscaledDeltaTime*/) override {}
    void FixedTick(float /*fixedDeltaTime*/, float /*unscaledFixedDeltaTime*/) override {}

    /// Switches the node off (without waiting), disposes its children last to first, releases its subscriptions,
    /// detaches it from its parent and then lets the class release its own resources (`OnDispose`). A second call
    /// does nothing. The node outlives the call even when nothing else holds it.
    void Dispose() final;

    /// Attaches a new child, which is constructed with the tree (or at its first activation when added later).
    /// Facade children may only be added from `OnConstruct`. Returns this node for chaining.
    Node& AddNode(std::unique_ptr<Node> child, bool setActive = true);

    /// Offers `service` to this node and every descendant, under `T`.
    template <class T>
    Container::Registration RegisterInChildren(T* service) {
        return _container->Register<T>(service);
    }
    /// The same under each of several interfaces, in order.
    template <class First, class Second, class... Rest, class Object>
    void RegisterInChildren(Object* service) {
        _container->Register<First>(service);
        _container->Register<Second>(service);
        (_container->Register<Rest>(service), ...);
    }

    /// Cancelled when the node next deactivates: at the end of the current activation if it is on, else at the
    /// deactivation after its next activation.
    CancellationSource& GetDeactivationCancellationTokenSource();
    CancellationToken GetDeactivationCancellationToken();

    NodeStateEnum State() const { return _state.Value(); }
    const Rx::IReadOnlyReactiveProperty<NodeStateEnum>& StateProperty() const { return _state; }
    bool IsActiveInHierarchy() const;
    bool DesiredActiveSelf() const { return _desiredActiveSelf; }
    bool DesiredActiveInHierarchy() const { return _desiredActiveInHierarchy; }
    bool IsDisposed() const { return Disposables.IsDisposed(); }
    Node* Parent() const { return _parent; }
    const std::vector<Node*>& Children() const { return _children; }
    Container* GetContainer() const { return _container.get(); }
    /// The class's qualified name, as node changes and lookups name it.
    std::string_view ClassFullName() const { return InjectType().FullName(); }

    /// Subscriptions and resources kept until disposal.
    Rx::CompositeDisposable Disposables;
    /// Subscriptions kept until the end of the next deactivation; cleared then, and usable again.
    Rx::CompositeDisposable DeactivateDisposables;

    /// The first node of exactly type `T` in this branch, parent before children; null when none.
    template <class T>
    T* GetNodeInChildren() {
        return static_cast<T*>(GetNodeInChildren(TypeToken::Of<T>()));
    }
    Node* GetNodeInChildren(TypeToken type);

    /// The service `T` from this node's container chain; throws before the tree is constructed.
    template <class T>
    T* Resolve() {
        RequireConstructed();
        return _container->Resolve<T>(*this);
    }

    static FlatNodeList& FlatList();

protected:
    virtual void OnConstruct() = 0;
    virtual Task<> OnActivate();
    virtual void OnAfterActivate() {}
    virtual Task<> OnDeactivate();
    virtual void OnAfterDeactivate() {}
    /// The class's own resources, released after the tree has let go of the node.
    virtual void OnDispose() {}

private:
    friend class NodeLease;
    friend class NodeTree;
    friend struct NodeDeleter;

    void SetState(NodeStateEnum state) { _state.SetValue(state); }
    void RequireConstructed() const;
    void DetachFromParent(Node& child);
    /// Ownership passes to the node itself: it ends once nothing uses it.
    static void Release(Node* node);
    void Unlease();

    Node* _parent = nullptr;
    std::unique_ptr<Container> _container;
    std::vector<Node*> _children;
    DisposableHandle _parentRegistration;
    FlatNodeList::Handle _thisNodeInFlatList;
    FlatNodeList::Handle _lastNodeInFlatList;
    Rx::ReactiveProperty<NodeStateEnum> _state{NodeStateEnum::Created};
    bool _desiredActiveSelf = true;
    bool _desiredActiveInHierarchy = true;
    /// Facade children whose facades are registered here once this node's branch is constructed.
    std::vector<Node*> _pendingFacades;
    bool _activationInProgress = false;
    bool _deactivationInProgress = false;
    std::optional<CancellationSource> _deactivationCancellation;
    int _leases = 0;
    bool _released = false;

    REFLECT_INJECTABLE(Node, (IInjectTarget, IUpdatable, IFixedUpdatable), (), (), ())
};

/// Keeps a node from ending while a call, a pass or an operation uses it. Costs no allocation.
class NodeLease {
public:
    explicit NodeLease(Node* node) : _node(node) {
        if (_node) ++_node->_leases;
    }
    NodeLease(NodeLease&& other) noexcept : _node(std::exchange(other._node, nullptr)) {}
    NodeLease& operator=(NodeLease&& other) noexcept {
        if (this != &other) {
            Reset();
            _node = std::exchange(other._node, nullptr);
        }
        return *this;
    }
    NodeLease(const NodeLease&) = delete;
    NodeLease& operator=(const NodeLease&) = delete;
    ~NodeLease() { Reset(); }

    Node* Get() const { return _node; }
    Node* operator->() const { return _node; }

private:
    void Reset() {
        if (Node* node = std::exchange(_node, nullptr)) node->Unlease();
    }
    Node* _node;
};

/// Disposes a node that is still attached to nothing (a root) and lets it end.
struct NodeDeleter {
    void operator()(Node* node) const;
};

/// The owner of a tree's root.
template <class T>
using NodeOwner = std::unique_ptr<T, NodeDeleter>;

template <class T, class... Args>
NodeOwner<T> MakeNode(Args&&... args) {
    return NodeOwner<T>(new T(std::forward<Args>(args)...));
}

}  // namespace Mitosa::Core
