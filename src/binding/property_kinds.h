// Which field types hold a property, and how to reach the property in such a field.
#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "binding/property.h"

namespace Mitosa::Binding::Base {

/// One per engine. A field holds a property when its type is a registered property class, or a `unique_ptr`,
/// `shared_ptr` or plain pointer to one; the binding layer registers its own classes, and a layer that adds
/// property classes (or lists of its own items) registers them with its types. Main thread only.
class PropertyKinds {
public:
    using Reader = IProperty* (*)(void* field);

    PropertyKinds();
    static PropertyKinds& Current();

    template <class P>
    void Register() {
        static_assert(std::is_base_of_v<IProperty, P>);
        _readers[typeid(P)] = [](void* field) -> IProperty* { return static_cast<P*>(field); };
        RegisterPointers<P>();
    }

    /// How to read a field of that type, or null when it holds no property.
    Reader Find(std::type_index fieldType) const;

private:
    template <class P>
    void RegisterPointers() {
        _readers[typeid(std::unique_ptr<P>)] = [](void* field) -> IProperty* {
            return static_cast<std::unique_ptr<P>*>(field)->get();
        };
        _readers[typeid(std::shared_ptr<P>)] = [](void* field) -> IProperty* {
            return static_cast<std::shared_ptr<P>*>(field)->get();
        };
        _readers[typeid(P*)] = [](void* field) -> IProperty* { return *static_cast<P**>(field); };
    }

    std::map<std::type_index, Reader> _readers;
};

}  // namespace Mitosa::Binding::Base
