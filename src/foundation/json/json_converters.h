// How values look in JSON, and so in BSON, the stored form of records. The shapes are fixed by data already written,
// so every reader and writer of stored values goes through `ToJson` and `FromJson` rather than the library's defaults.
#pragma once

#include <fmt/format.h>
#include <boost/core/demangle.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/base/enum.h"
#include "engine/base/json.h"
#include "engine/base/math.h"
#include "foundation/json/json_read_error.h"

namespace Mitosa::Tools {

/// The shape of `T` in JSON: a `Write(const T&) -> Json` and a `Read(const Json&, std::string_view path) -> T` that
/// throws `JsonReadError`. A type without one uses the library's own conversion.
template <class T>
struct JsonConverter;

template <class T>
concept HasJsonConverter = requires(const T& value, const Json& json, std::string_view path) {
    { JsonConverter<T>::Write(value) } -> std::same_as<Json>;
    { JsonConverter<T>::Read(json, path) } -> std::same_as<T>;
};

template <class T>
Json ToJson(const T& value) {
    if constexpr (HasJsonConverter<T>) {
        return JsonConverter<T>::Write(value);
    } else {
        return Json(value);
    }
}

/// Reads `json` as a `T`; `path` names the value in errors.
template <class T>
T FromJson(const Json& json, std::string_view path = {}) {
    if constexpr (HasJsonConverter<T>) {
        return JsonConverter<T>::Read(json, path);
    } else {
        try {
            return json.get<T>();
        } catch (const Json::exception& error) {
            throw JsonReadError(fmt::format("{}. Path '{}'.", error.what(), path));
        }
    }
}

template <class T>
std::string TypeName() {
    return boost::core::demangle(typeid(T).name());
}

/// A float as the JSON number with the fewest digits that reads back as the same float.
Json FloatToJson(float value);

/// Object-shaped values: the named members in order, each read by its name; a missing one reads as 0.
Json WriteNumberObject(std::span<const std::string_view> names, std::span<const float> values);
void ReadNumberObject(const Json& json, std::span<const std::string_view> names, std::span<float> values,
                      std::string_view typeName, std::string_view path);

/// Integer values in their short form, an array of integers. The object form is read too, by position: its member
/// names are ignored.
Json WriteIntArray(std::span<const int> values);
void ReadIntArray(const Json& json, std::span<int> values, std::string_view typeName, std::string_view path);

/// Any enumeration: its number. A number is read as that value, a text as the value of that name (exact case), and
/// null, an empty text or an unknown name as 0. A number out of the enumeration's range and any other token fail.
template <class E>
E ReadIntEnum(const Json& json, bool nullable) {
    using Underlying = std::underlying_type_t<E>;
    if (json.is_null()) return E{};
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text.empty() && !nullable) return E{};
        if constexpr (ReflectedEnum<E>) {
            if (const std::optional<E> named = EnumFromName<E>(text)) return *named;
        }
        return E{};
    }
    if (json.is_number_integer()) {
        constexpr auto kMin = static_cast<std::int64_t>(std::numeric_limits<Underlying>::min());
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<Underlying>::max());
        bool fits = false;
        if (json.is_number_unsigned()) {
            fits = json.get<std::uint64_t>() <= kMax;
        } else {
            const auto number = json.get<std::int64_t>();
            fits = number >= kMin && (number < 0 || static_cast<std::uint64_t>(number) <= kMax);
        }
        if (!fits) {
            throw JsonReadError(
                fmt::format("Error converting value {} to type '{}'.", JsonTokenText(json), TypeName<E>()));
        }
        return static_cast<E>(json.is_number_unsigned() ? static_cast<Underlying>(json.get<std::uint64_t>())
                                                        : static_cast<Underlying>(json.get<std::int64_t>()));
    }
    throw JsonReadError(fmt::format("Unexpected token {} when parsing enum.", JsonTokenKind(json)));
}

template <class E>
    requires std::is_enum_v<E>
struct JsonConverter<E> {
    static Json Write(E value) { return static_cast<std::underlying_type_t<E>>(value); }
    static E Read(const Json& json, std::string_view /*path*/) { return ReadIntEnum<E>(json, false); }
};

/// An absent enumeration is null, and null reads back as absent.
template <class E>
    requires std::is_enum_v<E>
struct JsonConverter<std::optional<E>> {
    static Json Write(const std::optional<E>& value) { return value ? JsonConverter<E>::Write(*value) : Json(); }
    static std::optional<E> Read(const Json& json, std::string_view /*path*/) {
        if (json.is_null()) return std::nullopt;
        return ReadIntEnum<E>(json, true);
    }
};

/// A bit array: one character a bit, bit 0 first, "1" for a set bit. Any other character reads as a clear bit.
template <>
struct JsonConverter<std::vector<bool>> {
    static Json Write(const std::vector<bool>& bits);
    static std::vector<bool> Read(const Json& json, std::string_view path);
};

/// A set: written as an array, read from one.
template <class Set>
struct SetConverter {
    using Item = typename Set::value_type;

    static Json Write(const Set& set) {
        Json array = Json::array();
        for (const Item& item : set) array.push_back(ToJson(item));
        return array;
    }

    static Set Read(const Json& json, std::string_view path) {
        if (!json.is_array()) ThrowUnexpectedToken(TypeName<Set>(), "array start", json, path);
        Set set;
        for (std::size_t i = 0; i < json.size(); ++i) {
            set.insert(FromJson<Item>(json[i], fmt::format("{}[{}]", path, i)));
        }
        return set;
    }
};

template <class T>
struct JsonConverter<std::unordered_set<T>> : SetConverter<std::unordered_set<T>> {};
template <class T>
struct JsonConverter<std::set<T>> : SetConverter<std::set<T>> {};

#define MITOSA_DECLARE_JSON_CONVERTER(Type)                        \
    template <>                                                    \
    struct JsonConverter<Type> {                                   \
        static Json Write(const Type& value);                      \
        static Type Read(const Json& json, std::string_view path); \
    };

/// {"x", "y"}
MITOSA_DECLARE_JSON_CONVERTER(Vector2)
/// {"x", "y", "z"}
MITOSA_DECLARE_JSON_CONVERTER(Vector3)
/// {"x", "y", "z", "w"}
MITOSA_DECLARE_JSON_CONVERTER(Vector4)
/// {"x", "y", "z", "w"}
MITOSA_DECLARE_JSON_CONVERTER(Quaternion)
/// {"x", "y", "width", "height"}
MITOSA_DECLARE_JSON_CONVERTER(Rect)
/// {"r", "g", "b", "a"}, each from 0 to 1
MITOSA_DECLARE_JSON_CONVERTER(Color)
/// {"r", "g", "b", "a"}, each from 0 to 255
MITOSA_DECLARE_JSON_CONVERTER(Color32)
/// [x, y]; null reads as (0, 0)
MITOSA_DECLARE_JSON_CONVERTER(Vector2Int)
/// [x, y] or null
MITOSA_DECLARE_JSON_CONVERTER(std::optional<Vector2Int>)

/// [x, y, width, height]; null reads as all zero
MITOSA_DECLARE_JSON_CONVERTER(RectInt)
/// [x, y, width, height] or null
MITOSA_DECLARE_JSON_CONVERTER(std::optional<RectInt>)
/// ISO 8601 text that keeps the kind: "Z" for UTC, the offset for local time, nothing for an unspecified kind
MITOSA_DECLARE_JSON_CONVERTER(DateTime)

#undef MITOSA_DECLARE_JSON_CONVERTER

}  // namespace Mitosa::Tools
