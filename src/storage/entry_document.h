// How a record's persisted fields look in its entry document. Each observable field is {"Value": v, "HasValue":
// true} under its stored name, in declaration order; a collection of texts is a bare array. Readers take "Value" and
// ignore "HasValue"; a field that the document lacks keeps its value.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/json.h"
#include "foundation/json/json_converters.h"
#include "foundation/json/json_read_error.h"
#include "foundation/rx/reactive_collection.h"
#include "foundation/rx/reactive_property.h"

namespace Mitosa::Storage {

/// A record the store can keep: it writes its persisted fields into a document (on the main thread: the store
/// serialises that snapshot elsewhere) and fills them in place from one, throwing `JsonReadError` on a bad value.
template <class T>
concept StorableRecord = requires(const T& record, T& target, const Json& document) {
    { record.ToDocument() } -> std::same_as<Json>;
    target.Populate(document);
};

inline constexpr std::string_view kValueName = "Value";
inline constexpr std::string_view kHasValueName = "HasValue";

namespace Detail {

template <class T>
Json ValueToJson(const T& value) {
    if constexpr (std::same_as<T, std::string>) {
        return value;
    } else if constexpr (std::same_as<T, std::optional<std::string>>) {
        return value ? Json(*value) : Json();
    } else {
        return Tools::ToJson(value);
    }
}

template <class T>
T ValueFromJson(const Json& json, std::string_view path) {
    if constexpr (std::same_as<T, std::string>) {
        // An absent text reads as empty: our records hold no absent texts.
        if (json.is_null()) return {};
        if (!json.is_string()) Tools::ThrowUnexpectedToken("String", "string", json, path);
        return json.get<std::string>();
    } else if constexpr (std::same_as<T, std::optional<std::string>>) {
        if (json.is_null()) return std::nullopt;
        return ValueFromJson<std::string>(json, path);
    } else {
        return Tools::FromJson<T>(json, path);
    }
}

}  // namespace Detail

template <class T>
void WriteField(Json& document, std::string_view name, const Rx::ReactiveProperty<T>& field) {
    Json wrapper = Json::object();
    wrapper[kValueName] = Detail::ValueToJson(field.Value());
    wrapper[kHasValueName] = true;
    document[name] = std::move(wrapper);
}

/// Sets the field from the document's element, which raises its change; leaves it when the element is missing.
template <class T>
void ReadField(const Json& document, std::string_view name, Rx::ReactiveProperty<T>& field) {
    const auto element = document.find(name);
    if (element == document.end() || element->is_null()) return;
    if (!element->is_object()) Tools::ThrowUnexpectedToken("ReactiveProperty", "object", *element, name);
    const auto value = element->find(kValueName);
    if (value == element->end()) return;
    field.SetValue(Detail::ValueFromJson<T>(*value, fmt::format("{}.{}", name, kValueName)));
}

void WriteTextList(Json& document, std::string_view name, const Rx::ReactiveCollection<std::string>& list);

/// Adds the stored texts to `list`, which the record's defaults have emptied.
void ReadTextList(const Json& document, std::string_view name, Rx::ReactiveCollection<std::string>& list);

}  // namespace Mitosa::Storage
