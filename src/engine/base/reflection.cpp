/*
 * Finds fields and methods by name among a type's own lists, and follows direct bases recursively
 * to test or cast to a base.
 */
#include "engine/base/reflection.h"

namespace Mitosa {

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : _fields) {
        if (field.Name == name) return &field;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const MethodInfo& method : _methods) {
        if (method.Name == name) return &method;
    }
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& base) const {
    if (&base == this) return true;
    for (const BaseInfo& direct : _bases) {
        if (direct.Type().IsA(base)) return true;
    }
    return false;
}

void* TypeInfo::CastTo(const TypeInfo& base, void* object) const {
    if (&base == this) return object;
    for (const BaseInfo& direct : _bases) {
        // The pointer is moved one base at a time, as a base may lie at another address within the
        // object.
        if (void* cast = direct.Type().CastTo(base, direct.Cast(object))) return cast;
    }
    return nullptr;
}

}  // namespace Mitosa
