/*
 * Answers two reflection queries from caches: the concrete types below a base, and a type's fields
 * by visibility. Derived types are listed under their bases as the registry grows, while field
 * lists are built on first request and dropped when an exclusion is added. The two queries and
 * ExcludeFieldsOf take the same lock.
 */
#include "foundation/types/dynamic_types_manager.h"

#include "engine/base/services.h"
#include "engine/base/type_registry.h"

namespace Mitosa::Tools {

namespace {

bool IsConstructedTemplate(const TypeInfo& type) {
    return type.FullName().find('<') != std::string_view::npos;
}

bool Matches(const FieldInfo& field, BindingFlags flags) {
    const auto wanted = static_cast<std::uint8_t>(flags);
    const bool isPublic = field.Visibility == Access::Public;
    return (isPublic && (wanted & static_cast<std::uint8_t>(BindingFlags::Public))) ||
           (!isPublic && (wanted & static_cast<std::uint8_t>(BindingFlags::NonPublic)));
}

}  // namespace

DynamicTypesManager& DynamicTypesManager::Current() {
    return Services::Get<DynamicTypesManager>();
}

void DynamicTypesManager::ScanNewTypes() {
    const auto& all = TypeRegistry::Current().All();
    const TypeInfo& marker = TypeInfo::Of<IInheritanceCacheable>();
    // _scanned outlives the call: if the registry grows from 100 to 103 types, only the last 3 are
    // looked at. The caller must hold _lock.
    for (; _scanned < all.size(); ++_scanned) {
        const TypeInfo& type = *all[_scanned];
        if (type.IsAbstract() || &type == &marker || !type.IsA(marker)) continue;
        ListUnderBases(type, type);
    }
}

void DynamicTypesManager::ListUnderBases(const TypeInfo& type, const TypeInfo& current) {
    const TypeInfo& marker = TypeInfo::Of<IInheritanceCacheable>();
    for (const BaseInfo& direct : current.Bases()) {
        const TypeInfo& base = direct.Type();
        if (&base != &marker && !IsConstructedTemplate(base)) {
            auto& list = _typesByBaseType[&base];
            // Two paths can lead to the same base, and the type must still be listed there once.
            if (std::find(list.begin(), list.end(), &type) == list.end()) list.push_back(&type);
        }
        // The climb goes on through the marker and template bases too, although they get no list
        // themselves.
        ListUnderBases(type, base);
    }
}

const std::vector<const TypeInfo*>& DynamicTypesManager::GetCachedDerivedTypes(const TypeInfo& base) {
    const std::lock_guard lock(_lock);
    ScanNewTypes();
    const auto found = _typesByBaseType.find(&base);
    return found == _typesByBaseType.end() ? _emptyTypes : found->second;
}

std::span<const FieldInfo* const> DynamicTypesManager::GetCachedFields(const TypeInfo& type, BindingFlags flags) {
    const std::lock_guard lock(_lock);
    // The entry is made even when no field matches, so an empty result is cached as well.
    const auto [place, added] = _fieldsCache.try_emplace({&type, flags});
    if (added) {
        for (const FieldInfo& field : type.Fields()) {
            if (Matches(field, flags) && !_excluded.contains(&field.Declaring())) place->second.push_back(&field);
        }
    }
    return place->second;
}

void DynamicTypesManager::ExcludeFieldsOf(const TypeInfo& base) {
    const std::lock_guard lock(_lock);
    _excluded.insert(&base);
    // Lists built earlier may hold fields of the base now excluded.
    _fieldsCache.clear();
}

}  // namespace Mitosa::Tools
