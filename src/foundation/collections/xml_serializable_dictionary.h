// A dictionary that writes itself as XML, for tables that outside tools exchange as files.
#pragma once

#include <fmt/format.h>
#include <pugixml.hpp>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/reflection.h"

namespace Mitosa {

/// The XML form is `<dictionary><item><key>..</key><value>..</value></item>...</dictionary>`, items in key order.
/// The stored form is two lists that `OnBeforeSerialize` fills and `OnAfterDeserialize` reads back: lists of
/// different lengths are an error, and a value whose key is absent goes to `Nulls`. Keys and values are plain
/// values with a text form (numbers, bools, texts, reflected enums); a key type that can be absent is an optional.
template <class TKey, class TValue>
class SerializableDictionary {
    using Key = TKey;
    using StoredKey = std::optional<TKey>;

public:
    static constexpr std::string_view RootName = "dictionary";

    SerializableDictionary() = default;
    SerializableDictionary(const SerializableDictionary&) = default;
    SerializableDictionary& operator=(const SerializableDictionary&) = default;

    std::map<TKey, TValue> Entries;
    /// The values whose stored key was absent.
    std::vector<TValue> Nulls;

    std::vector<StoredKey>& StoredKeys() { return _keys; }
    std::vector<TValue>& StoredValues() { return _values; }

    /// Writes the items under `dictionary`.
    void WriteXml(pugi::xml_node dictionary) const {
        for (const auto& [key, value] : Entries) {
            pugi::xml_node item = dictionary.append_child("item");
            item.append_child("key").text().set(Text(key).c_str());
            item.append_child("value").text().set(Text(value).c_str());
        }
    }

    /// Reads the items of `dictionary` into the entries, adding to what is there. Throws std::runtime_error on an
    /// element out of place, a text that does not read as its type, or a repeated key.
    void ReadXml(pugi::xml_node dictionary) {
        for (pugi::xml_node item : dictionary.children()) {
            if (item.type() != pugi::node_element) continue;
            if (std::string_view(item.name()) != "item") {
                throw std::runtime_error(fmt::format("Expected <item>, found <{}>", item.name()));
            }
            const pugi::xml_node keyNode = item.child("key");
            const pugi::xml_node valueNode = item.child("value");
            if (!keyNode || !valueNode) throw std::runtime_error("An <item> needs a <key> and a <value>");
            TKey key = Read<TKey>(keyNode.text().as_string());
            TValue value = Read<TValue>(valueNode.text().as_string());
            if (!Entries.emplace(std::move(key), std::move(value)).second) {
                throw std::runtime_error(fmt::format("The key {} is there twice", keyNode.text().as_string()));
            }
        }
    }

    void OnBeforeSerialize() {
        _keys.clear();
        _values.clear();
        for (const auto& [key, value] : Entries) {
            _keys.emplace_back(key);
            _values.push_back(value);
        }
    }

    void OnAfterDeserialize() {
        Entries.clear();
        Nulls.clear();
        if (_keys.size() != _values.size()) {
            throw std::runtime_error(
                fmt::format("there are {0} keys and {1} values after deserialization. Make sure "
                            "that both key and value types are serializable.",
                            _keys.size(), _values.size()));
        }
        for (std::size_t i = 0; i < _keys.size(); ++i) {
            if (!_keys[i]) {
                Nulls.push_back(_values[i]);
            } else {
                Entries.insert_or_assign(*_keys[i], _values[i]);
            }
        }
    }

private:
    template <class T>
    static std::string Text(const T& value) {
        if constexpr (std::is_same_v<T, std::string>) {
            return value;
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "true" : "false";
        } else if constexpr (ReflectedEnum<T>) {
            return EnumName(value);
        } else {
            return fmt::format("{}", value);
        }
    }

    template <class T>
    static T Read(std::string_view text) {
        T value{};
        if (!Detail::ParseValue<T>(&value, text)) {
            throw std::runtime_error(fmt::format("\"{}\" does not read as {}", text, FullTypeName<T>()));
        }
        return value;
    }

    std::vector<StoredKey> _keys;
    std::vector<TValue> _values;
};

}  // namespace Mitosa
