// How the binding layer compares, shows and judges the values its properties hold.
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/base/color.h"
#include "engine/base/enum.h"
#include "engine/base/format.h"
#include "engine/base/math.h"
#include "engine/base/number_format.h"
#include "engine/base/type_name.h"
#include "engine/scene/handle.h"

namespace Mitosa::Binding::Base {

/// The text of the binding layer: absent differs from empty.
using Text = std::optional<std::string>;

template <class T>
struct IsSharedPointer : std::false_type {};
template <class T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

/// Whether a value counts as absent: an absent or empty text, a null pointer, a handle whose target is gone.
template <class T>
bool ValueIsEmpty(const T& value) {
    if constexpr (std::is_same_v<T, Text>) {
        return !value || value->empty();
    } else if constexpr (std::is_pointer_v<T> || IsSharedPointer<T>::value) {
        return value == nullptr;
    } else if constexpr (IsHandle<T>::value) {
        return !value.IsAlive();
    } else {
        return false;
    }
}

/// The default equality of a property's `SetValue`: not-a-number equals itself, records compare exactly, a handle
/// to a destroyed object equals an empty one. A type may supply its own `operator==` (room ids, colour records).
template <class T>
bool ValuesEqual(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else if constexpr (IsHandle<T>::value) {
        return a.Get() == b.Get();
    } else {
        return a == b;
    }
}

inline std::string QuaternionText(Quaternion rotation) {
    return Format("({0:F5}, {1:F5}, {2:F5}, {3:F5})", rotation.x, rotation.y, rotation.z, rotation.w);
}

/// The value's own text: absent for an absent reference, the member name of an enumeration, numbers in the
/// invariant style, the engine's default texts for colours, vectors, rotations and rectangles, the type's name for
/// anything else.
template <class T>
Text ValueText(const T& value) {
    if constexpr (std::is_same_v<T, Text>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return std::string(value ? "True" : "False");
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return NumberText(value);
    } else if constexpr (ReflectedEnum<T>) {
        return EnumName(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Color> ||
                         std::is_same_v<T, Rect>) {
        return DefaultText(value);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return QuaternionText(value);
    } else if constexpr (std::is_pointer_v<T> || IsSharedPointer<T>::value || IsHandle<T>::value) {
        if (ValueIsEmpty(value)) return std::nullopt;
        return std::string(ShortTypeName(FullTypeName<std::remove_cvref_t<decltype(*value)>>()));
    } else {
        return std::string(ShortTypeName(FullTypeName<T>()));
    }
}

/// The value as an argument of a format string: numbers keep their kind, so "{0:0.00}" applies to them.
template <class T>
FormatArg ValueArg(const T& value) {
    if constexpr (std::is_arithmetic_v<T> || ReflectedEnum<T> || std::is_same_v<T, Text> ||
                  std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> || std::is_same_v<T, Color> ||
                  std::is_same_v<T, Rect>) {
        return FormatArg(value);
    } else {
        return FormatArg(ValueText(value));
    }
}

}  // namespace Mitosa::Binding::Base
