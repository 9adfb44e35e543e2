// Nodes that offer one service to their parent's whole branch.
#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "core/nodes/node.h"
#include "engine/base/type_name.h"

namespace Mitosa::Core {

/// A node whose facades are registered in its parent's container once the parent's branch is constructed: visible
/// to the parent, to the facade node, to its siblings and to all their descendants, but not above the parent.
class FacadeNodeBase : public Node {
public:
    struct Facade {
        std::type_index Type;
        /// Points to exactly `Type`.
        void* Object;
    };

    /// Throws when the node has not named its facade.
    virtual std::span<const Facade> Facades() const = 0;

    REFLECT_INJECTABLE(FacadeNodeBase, (Node), (), (), ())
};

/// Offers one object under `T`. The node names it with `RegisterInParent` in its constructor or `OnConstruct`.
template <class T>
class FacadeNode : public FacadeNodeBase {
public:
    std::string DebugName() const override { return Node::DebugName() + " (" + ShortTypeName(FullTypeName<T>()) + ")"; }

    std::span<const Facade> Facades() const override {
        if (!_registered) {
            throw std::runtime_error("Facade of node " + Node::DebugName() + " is not registered. Use " +
                                     ShortTypeName(FullTypeName<T>()) + "(facade)");
        }
        return {&_facade, 1};
    }

protected:
    /// Names the facade, replacing an earlier one.
    void RegisterInParent(T* facade) {
        _facade.Object = static_cast<void*>(facade);
        _registered = true;
    }

private:
    Facade _facade{std::type_index(typeid(T)), nullptr};
    bool _registered = false;

    REFLECT_CLASS(FacadeNode, (FacadeNodeBase), (), (), ())
};

}  // namespace Mitosa::Core
