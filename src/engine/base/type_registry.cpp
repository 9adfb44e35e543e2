/*
 * Indexes type descriptions by type id and by name, and keeps them in a list for ordered queries.
 * It stores pointers only, so each TypeInfo must outlive the registry.
 */
#include "engine/base/type_registry.h"

#include "engine/base/log.h"
#include "engine/base/services.h"

namespace Mitosa {

TypeRegistry& TypeRegistry::Current() {
    return Services::Get<TypeRegistry>();
}

void TypeRegistry::Add(const TypeInfo& info) {
    // Registering a type again changes nothing, which keeps the list free of duplicates.
    if (!_byId.emplace(info.Id(), &info).second) return;
    _all.push_back(&info);
    for (const std::string& name : {info.Name(), std::string(info.FullName())}) {
        const auto [place, added] = _byName.emplace(name, &info);
        // The first type to take a name keeps it. Comparing pointers avoids a warning when a
        // type's short and full names are the same.
        if (!added && place->second != &info) {
            Log::Warning("Two types are named {}: {} and {}", name, place->second->FullName(), info.FullName());
        }
    }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto found = _byName.find(name);
    return found == _byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index id) const {
    const auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeRegistry::DerivedFrom(const TypeInfo& base) const {
    std::vector<const TypeInfo*> derived;
    for (const TypeInfo* info : _all) {
        if (info != &base && info->IsA(base)) derived.push_back(info);
    }
    return derived;
}

}  // namespace Mitosa
