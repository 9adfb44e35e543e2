// The types that a running engine knows by name: what templates and registries can make and list.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/reflection.h"

namespace Mitosa {

/// One per engine. Each layer registers its types explicitly at start-up (self-registration would be dropped by
/// the linker and would depend on the order of static initialisation). Main thread only.
class TypeRegistry {
public:
    static TypeRegistry& Current();

    template <class T>
    const TypeInfo& Register() {
        const TypeInfo& info = TypeInfo::Of<T>();
        Add(info);
        return info;
    }

    /// By short name ("Button") or full name ("Mitosa::Ui::Button").
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index id) const;
    template <class T>
    bool IsRegistered() const {
        return Find(std::type_index(typeid(T))) != nullptr;
    }

    /// Every registered type, in the order of registration.
    const std::vector<const TypeInfo*>& All() const { return _all; }
    /// The registered types that derive from `base` at any depth, `base` itself left out, in registration order.
    std::vector<const TypeInfo*> DerivedFrom(const TypeInfo& base) const;

private:
    void Add(const TypeInfo& info);

    std::vector<const TypeInfo*> _all;
    std::map<std::string, const TypeInfo*, std::less<>> _byName;
    std::map<std::type_index, const TypeInfo*> _byId;
};

}  // namespace Mitosa
