// Names and values of enumerations at run time.
#pragma once

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

/// Follows an enumeration in its namespace and lists its values (52 at most).
#define REFLECT_ENUM(Enum, ...) BOOST_DESCRIBE_ENUM(Enum, __VA_ARGS__)
/// The same inside a class.
#define REFLECT_NESTED_ENUM(Enum, ...) BOOST_DESCRIBE_NESTED_ENUM(Enum, __VA_ARGS__)

namespace Mitosa {

template <class E>
concept ReflectedEnum = boost::describe::has_describe_enumerators<E>::value;

template <class E>
struct EnumEntry {
    E Value;
    std::string_view Name;
};

/// Every value with its name, in declaration order.
template <ReflectedEnum E>
inline constexpr auto kEnumEntries = []<template <class...> class List, class... D>(List<D...>) {
    return std::array<EnumEntry<E>, sizeof...(D)>{{{D::value, D::name}...}};
}(boost::describe::describe_enumerators<E>());

template <ReflectedEnum E>
constexpr bool IsDefined(E value) {
    for (const auto& entry : kEnumEntries<E>) {
        if (entry.Value == value) return true;
    }
    return false;
}

/// The value's name, or its number when it has none.
template <ReflectedEnum E>
std::string EnumName(E value) {
    for (const auto& entry : kEnumEntries<E>) {
        if (entry.Value == value) return std::string(entry.Name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <ReflectedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& entry : kEnumEntries<E>) {
        if (entry.Name == name) return entry.Value;
    }
    return std::nullopt;
}

/// Specialise as true to give a set of flags `|` and `&`.
template <class E>
inline constexpr bool kIsFlags = false;

template <class E>
    requires kIsFlags<E>
constexpr E operator|(E a, E b) {
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(a) | static_cast<std::underlying_type_t<E>>(b));
}

template <class E>
    requires kIsFlags<E>
constexpr E operator&(E a, E b) {
    return static_cast<E>(static_cast<std::underlying_type_t<E>>(a) & static_cast<std::underlying_type_t<E>>(b));
}

template <class E>
    requires kIsFlags<E>
constexpr bool HasFlag(E flags, E flag) {
    return (flags & flag) == flag;
}

}  // namespace Mitosa
