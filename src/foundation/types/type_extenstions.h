// Tests against template definitions, and short type names for messages.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/reflection.h"

namespace Mitosa::Tools {

/// A template itself, not one of its instances: `GenericDefinition::Of<FacadeNode>()`.
struct GenericDefinition {
    std::string_view Name;

    template <template <class...> class G>
    static GenericDefinition Of() {
        return {Detail::TemplateTemplateName<G>()};
    }
};

namespace TypeExtenstions {

/// True when `typeToCheck` or one of its bases at any depth is an instance of `genericType`; the first such base
/// found goes to `concreteGenericType`. Throws std::invalid_argument when `genericType` names an instance.
bool IsGenericType(const TypeInfo& typeToCheck, GenericDefinition genericType,
                   const TypeInfo** concreteGenericType = nullptr);

/// The name without namespaces; a template instance shows its arity and its first argument: "FacadeNode`1<IAds>".
std::string GetShortName(const TypeInfo& type);

}  // namespace TypeExtenstions

}  // namespace Mitosa::Tools
