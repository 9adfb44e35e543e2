// Services found by type along a chain of containers, one per node.
#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/nodes/inject_target.h"
#include "engine/base/type_name.h"

namespace Mitosa::Core {

class Node;

/// Holds the services that a node offers to itself and its descendants, and falls back to the parent node's
/// container. A service is kept as a pointer of exactly the type it is registered under (so a class with several
/// bases is found correctly under each of them) and is not owned. The first registration of a type wins; later ones
/// are only seen by `ResolveAll`. Main thread only.
class Container {
public:
    /// One registration. Every registration of this system is visible to every requester.
    class Registration {
    public:
        Registration(std::type_index key, void* instance) : _key(key), _instance(instance) {}
        std::type_index Key() const { return _key; }
        void* Instance() const { return _instance; }
        bool CanBeInjectedInto(const TypeInfo& /*requester*/) const { return true; }

    private:
        std::type_index _key;
        void* _instance;
    };

    Container(Node* owner, Container* parent) : _owner(owner), _parent(parent) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    Node* Owner() const { return _owner; }
    Container* Parent() const { return _parent; }
    /// Cuts the link to the parent: a detached node then finds only its own services.
    void Detach() { _parent = nullptr; }

    template <class T>
    Registration Register(T* service) {
        return Register(std::type_index(typeid(T)), static_cast<void*>(service));
    }
    /// `service` must already point to exactly the type `key` names.
    Registration Register(std::type_index key, void* service);

    /// The first admitted service of type `type` along the chain; throws std::runtime_error when there is none.
    void* Resolve(const TypeInfo& requester, std::type_index type) const;
    template <class T>
    T* Resolve(const IInjectTarget& target) const {
        return static_cast<T*>(ResolveFor(target.InjectType(), typeid(T), FullTypeName<T>(), "'"));
    }
    /// Null where `Resolve` would throw.
    void* Find(const TypeInfo& requester, std::type_index type) const;

    /// Every service of type `T` along the chain, the nearest container's first, each once.
    template <class T>
    std::vector<T*> ResolveAll(const TypeInfo& requester) const {
        std::vector<T*> all;
        for (void* service : ResolveAll(requester, typeid(T))) all.push_back(static_cast<T*>(service));
        return all;
    }
    std::vector<void*> ResolveAll(const TypeInfo& requester, std::type_index type) const;

    /// Fills the `Injected<T>` fields of `target`, own class first, with `requester` as the asking class. A missing
    /// service throws and leaves the fields before it filled.
    void Inject(IInjectTarget& target, const IInjectTarget& requester) const;

private:
    void* ResolveFor(const TypeInfo& requester, std::type_index type, std::string_view typeName,
                     std::string_view ending) const;
    const Registration* FindHere(const TypeInfo& requester, std::type_index type) const;

    Node* _owner;
    Container* _parent;
    std::unordered_map<std::type_index, std::vector<Registration>> _services;
};

}  // namespace Mitosa::Core
