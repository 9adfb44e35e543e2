// The field maps of target classes, built once per class by reflection.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "binding/binding_target.h"
#include "binding/property_kinds.h"

namespace Mitosa::Binding::Base {

/// One per engine, kept for its whole run. The map of a class names every field that holds a property, private
/// ones and those of base classes included; of two fields with the same name the one declared furthest up the class
/// chain wins. After the first lookup of a class every lookup is two map searches and one field read.
class BindingTargetFlatmap {
public:
    struct Entry {
        const FieldInfo* Field = nullptr;
        /// From the run-time class down to the class that declares the field.
        std::vector<void* (*)(void*)> Casts;
        PropertyKinds::Reader Read = nullptr;
    };
    struct PropertiesFlatmap {
        std::map<std::string, Entry, std::less<>> Properties;
        /// The same names, for the designers' tools.
        std::map<std::string, const FieldInfo*, std::less<>> Fields;
    };

    static BindingTargetFlatmap& Current();

    const PropertiesFlatmap& GetCachedFlatmap(const TypeInfo& type);
    IProperty* GetProperty(IBindingTarget* target, std::string_view name);
    const FieldInfo* GetPropertyFieldInfo(const TypeInfo& type, std::string_view name);
    const FieldInfo* GetPropertyFieldInfo(IBindingTarget* target, std::string_view name) {
        return target ? GetPropertyFieldInfo(target->TargetType(), name) : nullptr;
    }
    /// The public method of that name; a name shared by overloads gives the first.
    BoundMethod GetMethod(IBindingTarget* target, std::string_view name);

private:
    void AddFields(PropertiesFlatmap& map, const TypeInfo& type, std::vector<void* (*)(void*)>& casts);

    std::map<const TypeInfo*, std::unique_ptr<PropertiesFlatmap>> _cache;
};

}  // namespace Mitosa::Binding::Base
