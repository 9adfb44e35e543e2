/*
 * Looks services up by type, starting in one container and moving to its parent until a match is
 * found. The single lookups share one search, which returns null on a miss, and the resolving
 * calls turn that null into an exception naming service, requester and owner. Injection runs one
 * such lookup per injected field.
 */
#include "core/nodes/container.h"

#include <boost/core/demangle.hpp>

#include <algorithm>
#include <stdexcept>

#include "core/nodes/node.h"

namespace Mitosa::Core {

namespace {

std::string OwnerName(const Node* owner) {
    return owner ? std::string(owner->InjectType().FullName()) : std::string("<none>");
}

}  // namespace

Container::Registration Container::Register(std::type_index key, void* service) {
    // The list keeps registration order, which decides the winner in FindHere. The caller gets a
    // copy, so later growth of the list does not affect it.
    return _services[key].emplace_back(key, service);
}

// The result points into the list, so a later Register under the same type may invalidate it.
const Container::Registration* Container::FindHere(const TypeInfo& requester, std::type_index type) const {
    const auto found = _services.find(type);
    if (found == _services.end()) return nullptr;
    for (const Registration& registration : found->second) {
        if (registration.CanBeInjectedInto(requester)) return &registration;
    }
    return nullptr;
}

void* Container::Find(const TypeInfo& requester, std::type_index type) const {
    for (const Container* container = this; container; container = container->_parent) {
        // The nearest match ends the walk even if its instance is null; the parent is then not
        // asked.
        if (const Registration* registration = container->FindHere(requester, type)) return registration->Instance();
    }
    return nullptr;
}

void* Container::ResolveFor(const TypeInfo& requester, std::type_index type, std::string_view typeName,
                            std::string_view ending) const {
    if (void* service = Find(requester, type)) return service;
    // `ending` supplies the quote that closes the owner's name.
    throw std::runtime_error("Service " + ShortTypeName(typeName) + " not found for requester '" +
                             std::string(requester.FullName()) + "' in '" + OwnerName(_owner) + std::string(ending));
}

void* Container::Resolve(const TypeInfo& requester, std::type_index type) const {
    return ResolveFor(requester, type, boost::core::demangle(type.name()), "' node container");
}

std::vector<void*> Container::ResolveAll(const TypeInfo& requester, std::type_index type) const {
    std::vector<void*> all;
    for (const Container* container = this; container; container = container->_parent) {
        const auto found = container->_services.find(type);
        if (found == container->_services.end()) continue;
        for (const Registration& registration : found->second) {
            // Compares addresses: with A, B here and B, C in the parent, the result is A, B, C.
            if (std::find(all.begin(), all.end(), registration.Instance()) != all.end()) continue;
            if (registration.CanBeInjectedInto(requester)) all.push_back(registration.Instance());
        }
    }
    return all;
}

void Container::Inject(IInjectTarget& target, const IInjectTarget& requester) const {
    const TypeInfo& type = target.InjectType();
    // A subclass lacking its own description would report its base here, and its own injected
    // fields would go unfilled unnoticed.
    if (type.Id() != std::type_index(typeid(target))) {
        throw std::logic_error(boost::core::demangle(typeid(target).name()) +
                               " does not describe itself with REFLECT_INJECTABLE");
    }
    void* object = target.InjectObject();
    for (const FieldInfo& field : type.Fields()) {
        if (!field.InjectedType) continue;
        field.Inject(field.Address(object), Resolve(requester.InjectType(), *field.InjectedType));
    }
}

}  // namespace Mitosa::Core
