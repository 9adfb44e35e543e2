#include "binding/binding_target_flatmap.h"

#include "engine/base/services.h"
#include "foundation/types/dynamic_types_manager.h"

namespace Mitosa::Binding::Base {

BindingTargetFlatmap& BindingTargetFlatmap::Current() {
    return Services::Get<BindingTargetFlatmap>();
}

const BindingTargetFlatmap::PropertiesFlatmap& BindingTargetFlatmap::GetCachedFlatmap(const TypeInfo& type) {
    auto& slot = _cache[&type];
    if (!slot) {
        // Stored before it is filled, as a lookup during the build would find it.
        slot = std::make_unique<PropertiesFlatmap>();
        std::vector<void* (*)(void*)> casts;
        AddFields(*slot, type, casts);
    }
    return *slot;
}

void BindingTargetFlatmap::AddFields(PropertiesFlatmap& map, const TypeInfo& type,
                                     std::vector<void* (*)(void*)>& casts) {
    const PropertyKinds& kinds = PropertyKinds::Current();
    for (const FieldInfo* field :
         Tools::DynamicTypesManager::Current().GetCachedFields(type, Tools::BindingFlags::All)) {
        // Each class adds only what it declares itself, and its bases come after it: a base's field of the same
        // name replaces the derived one.
        if (&field->Declaring() != &type) continue;
        const PropertyKinds::Reader read = kinds.Find(field->Type);
        if (!read) continue;
        map.Properties.insert_or_assign(std::string(field->Name), Entry{field, casts, read});
        map.Fields.insert_or_assign(std::string(field->Name), field);
    }
    for (const BaseInfo& base : type.Bases()) {
        casts.push_back(base.Cast);
        AddFields(map, base.Type(), casts);
        casts.pop_back();
    }
}

IProperty* BindingTargetFlatmap::GetProperty(IBindingTarget* target, std::string_view name) {
    if (!target) return nullptr;
    const PropertiesFlatmap& map = GetCachedFlatmap(target->TargetType());
    const auto found = map.Properties.find(name);
    if (found == map.Properties.end()) return nullptr;
    const Entry& entry = found->second;
    void* object = target->TargetSelf();
    for (const auto cast : entry.Casts) object = cast(object);
    // The field's own description reads it from an object of the class that declares it.
    return entry.Read(entry.Field->Address(object));
}

const FieldInfo* BindingTargetFlatmap::GetPropertyFieldInfo(const TypeInfo& type, std::string_view name) {
    const PropertiesFlatmap& map = GetCachedFlatmap(type);
    const auto found = map.Fields.find(name);
    return found == map.Fields.end() ? nullptr : found->second;
}

BoundMethod BindingTargetFlatmap::GetMethod(IBindingTarget* target, std::string_view name) {
    if (!target) return {};
    const MethodInfo* method = target->TargetType().FindMethod(name);
    return method ? BoundMethod{method, target->TargetSelf()} : BoundMethod{};
}

}  // namespace Mitosa::Binding::Base
