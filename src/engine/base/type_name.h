// The source names of types, read from the compiler.
#pragma once

#include <string>
#include <string_view>

namespace Mitosa {

namespace Detail {
template <class T>
constexpr std::string_view RawTypeName() {
    constexpr std::string_view function = __PRETTY_FUNCTION__;
    constexpr std::string_view prefix = "[T = ";
    const auto start = function.find(prefix) + prefix.size();
    return function.substr(start, function.rfind(']') - start);
}

template <template <class...> class G>
constexpr std::string_view TemplateTemplateName() {
    constexpr std::string_view function = __PRETTY_FUNCTION__;
    constexpr std::string_view prefix = "[G = ";
    const auto start = function.find(prefix) + prefix.size();
    return function.substr(start, function.rfind(']') - start);
}
}  // namespace Detail

/// The qualified name as written in the source: "Mitosa::Core::Node", "Mitosa::Core::FacadeNode<Mitosa::IAds>".
template <class T>
constexpr std::string_view FullTypeName() {
    return Detail::RawTypeName<T>();
}

/// The name without its namespaces, also inside template arguments: "FacadeNode<IAds>".
std::string ShortTypeName(std::string_view fullName);

/// The name of a template without its arguments: "Mitosa::Core::FacadeNode" for "Mitosa::Core::FacadeNode<X>".
std::string_view TemplateName(std::string_view fullName);

}  // namespace Mitosa
