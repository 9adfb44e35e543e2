/*
 * Works on the text of a type's full name, both to tell whether a type comes from a given template
 * and to shorten its name for messages. The template test compares names and climbs the bases
 * recursively. The short name needs the argument list, which a bracket-counting scan splits.
 * Nothing is cached, so each call repeats the work.
 */
#include "foundation/types/type_extenstions.h"

#include <stdexcept>

namespace Mitosa::Tools::TypeExtenstions {

namespace {

/// The top-level template arguments of a full type name.
std::vector<std::string_view> TemplateArguments(std::string_view fullName) {
    std::vector<std::string_view> arguments;
    const auto open = fullName.find('<');
    if (open == std::string_view::npos) return arguments;
    int depth = 0;
    std::size_t start = open + 1;
    for (std::size_t i = open + 1; i < fullName.size(); ++i) {
        const char c = fullName[i];
        if (c == '<') ++depth;
        // Only a comma outside nested brackets splits: "A<B<C, D>, E>" gives "B<C, D>" and "E".
        if ((c == ',' && depth == 0) || (c == '>' && depth == 0)) {
            std::string_view argument = fullName.substr(start, i - start);
            while (!argument.empty() && argument.front() == ' ') argument.remove_prefix(1);
            arguments.push_back(argument);
            start = i + 1;
            if (c == '>') break;
        }
        if (c == '>') --depth;
    }
    return arguments;
}

}  // namespace

bool IsGenericType(const TypeInfo& typeToCheck, GenericDefinition genericType, const TypeInfo** concreteGenericType) {
    // Cleared before the checks, so the caller finds null after a false result or a throw.
    if (concreteGenericType) *concreteGenericType = nullptr;
    if (genericType.Name.empty()) throw std::invalid_argument("genericType");
    if (genericType.Name.find('<') != std::string_view::npos) {
        throw std::invalid_argument("The definition should be a GenericTypeDefinition (genericType)");
    }
    // The length test demands an argument list, so a plain class with the template's name does not
    // match.
    if (TemplateName(typeToCheck.FullName()) == genericType.Name &&
        typeToCheck.FullName().size() > genericType.Name.size()) {
        if (concreteGenericType) *concreteGenericType = &typeToCheck;
        return true;
    }
    // Depth first in base order, so a match deep under the first base wins over the second base
    // itself.
    for (const BaseInfo& base : typeToCheck.Bases()) {
        if (IsGenericType(base.Type(), genericType, concreteGenericType)) return true;
    }
    return false;
}

std::string GetShortName(const TypeInfo& type) {
    const std::string_view full = type.FullName();
    const auto arguments = TemplateArguments(full);
    if (arguments.empty()) return ShortTypeName(full);
    return ShortTypeName(TemplateName(full)) + "`" + std::to_string(arguments.size()) + "<" +
           ShortTypeName(arguments.front()) + ">";
}

}  // namespace Mitosa::Tools::TypeExtenstions
