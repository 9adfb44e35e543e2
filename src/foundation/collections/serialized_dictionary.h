// Dictionaries that the asset files can store. An asset file holds lists, not maps: these classes keep a map's
// pairs as a list of keys and a list of values beside it, and rebuild the map from the two after loading.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Mitosa::Tools {

/// A map whose stored form is `StoredKeys()` and `StoredValues()`. `OnBeforeSerialize` writes the map into the
/// lists, in the map's order; `OnAfterDeserialize` rebuilds the map from them: a repeated key keeps the later
/// value, and entries of the longer list that have no partner are ignored. Entries keep the order they were first
/// added in. Lookups walk the entries, which suits the handful that a configuration asset holds.
template <class K, class V>
class EngineSerializedDictionary {
public:
    using Entry = std::pair<K, V>;

    EngineSerializedDictionary() = default;
    EngineSerializedDictionary(std::vector<K> keys, std::vector<V> values)
        : _keys(std::move(keys)), _values(std::move(values)) {
        OnAfterDeserialize();
    }

    std::size_t Count() const { return _entries.size(); }
    bool IsEmpty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    /// The value under `key`, or null.
    const V* TryGetValue(const K& key) const { return Find(key); }
    V* TryGetValue(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    /// Throws std::out_of_range when the key is missing.
    const V& At(const K& key) const {
        if (const V* value = Find(key)) return *value;
        throw std::out_of_range("EngineSerializedDictionary: no such key");
    }

    /// Adds the entry or replaces its value in place.
    void Set(K key, V value) {
        if (V* existing = TryGetValue(key)) {
            *existing = std::move(value);
        } else {
            _entries.emplace_back(std::move(key), std::move(value));
        }
    }
    /// Throws std::invalid_argument for a key that is already there.
    void Add(K key, V value) {
        if (ContainsKey(key)) throw std::invalid_argument("EngineSerializedDictionary: the key is already there");
        _entries.emplace_back(std::move(key), std::move(value));
    }
    bool Remove(const K& key) {
        const auto found = std::ranges::find_if(_entries, [&](const Entry& entry) { return entry.first == key; });
        if (found == _entries.end()) return false;
        _entries.erase(found);
        return true;
    }
    void Clear() { _entries.clear(); }

    std::vector<K>& StoredKeys() { return _keys; }
    std::vector<V>& StoredValues() { return _values; }

    void OnBeforeSerialize() {
        _keys.clear();
        _values.clear();
        for (const auto& [key, value] : _entries) {
            _keys.push_back(key);
            _values.push_back(value);
        }
    }

    void OnAfterDeserialize() {
        _entries.clear();
        const std::size_t count = std::min(_keys.size(), _values.size());
        for (std::size_t i = 0; i < count; ++i) Set(_keys[i], _values[i]);
    }

private:
    const V* Find(const K& key) const {
        for (const auto& [entryKey, value] : _entries) {
            if (entryKey == key) return &value;
        }
        return nullptr;
    }

    std::vector<Entry> _entries;
    std::vector<K> _keys;
    std::vector<V> _values;
};

/// A dictionary that only reads: it is built from stored key and value arrays once, after loading, and offers no
/// way to change it, so a change that the stored form would not keep cannot compile. A repeated key keeps the
/// later value. Keys that stand for "none" (`IsNoKey`) are skipped, as stored lists may hold empty slots.
template <class K, class V>
class SerializableDictionary {
public:
    SerializableDictionary() = default;
    SerializableDictionary(std::vector<K> keys, std::vector<V> values) {
        _keys = std::move(keys);
        _values = std::move(values);
        OnAfterDeserialize();
    }

    std::size_t Count() const { return _map.Count(); }
    static constexpr bool IsReadOnly() { return true; }
    bool ContainsKey(const K& key) const { return _map.ContainsKey(key); }
    /// The value under `key`, or null.
    const V* TryGetValue(const K& key) const { return _map.TryGetValue(key); }
    /// Throws std::out_of_range when the key is missing.
    const V& operator[](const K& key) const { return _map.At(key); }
    /// The key is present and its value equals `value`.
    bool Contains(const std::pair<K, V>& pair) const {
        const V* value = _map.TryGetValue(pair.first);
        return value && *value == pair.second;
    }
    std::vector<K> Keys() const {
        return Project([](const auto& entry) { return entry.first; });
    }
    std::vector<V> Values() const {
        return Project([](const auto& entry) { return entry.second; });
    }
    auto begin() const { return _map.begin(); }
    auto end() const { return _map.end(); }

    /// The stored arrays exist only between saving and loading.
    std::vector<K>& StoredKeys() { return _keys; }
    std::vector<V>& StoredValues() { return _values; }

    void OnBeforeSerialize() {
        _keys = Keys();
        _values = Values();
    }

    /// Values past the end of a shorter value array are taken as default values, as a stored array of the key
    /// count would hold them.
    void OnAfterDeserialize() {
        _map.Clear();
        for (std::size_t i = 0; i < _keys.size(); ++i) {
            if (IsNoKey(_keys[i])) continue;
            _map.Set(_keys[i], i < _values.size() ? _values[i] : V{});
        }
        _keys.clear();
        _keys.shrink_to_fit();
        _values.clear();
        _values.shrink_to_fit();
    }

private:
    static bool IsNoKey(const K& key) {
        if constexpr (requires { key == nullptr; }) {
            return key == nullptr;
        } else {
            return false;
        }
    }

    template <class F>
    auto Project(F project) const {
        std::vector<std::decay_t<decltype(project(*_map.begin()))>> result;
        result.reserve(_map.Count());
        for (const auto& entry : _map) result.push_back(project(entry));
        return result;
    }

    EngineSerializedDictionary<K, V> _map;
    std::vector<K> _keys;
    std::vector<V> _values;
};

using StringDictionary = SerializableDictionary<std::string, std::string>;

namespace CollectionsExtensions {

/// The key's value when the dictionary holds the key, else `fallback`. Takes the dictionaries above and the
/// standard maps alike.
template <class Map, class Key, class Value>
Value GetOrDefault(const Map& dictionary, const Key& key, Value fallback) {
    if constexpr (requires { dictionary.TryGetValue(key); }) {
        if (const auto* value = dictionary.TryGetValue(key)) return *value;
    } else {
        if (const auto found = dictionary.find(key); found != dictionary.end()) return found->second;
    }
    return fallback;
}

/// The key's value, or a default-made value.
template <class Map, class Key>
auto GetOrDefault(const Map& dictionary, const Key& key) {
    using Value = typename std::decay_t<decltype(*std::begin(dictionary))>::second_type;
    return GetOrDefault(dictionary, key, Value{});
}

}  // namespace CollectionsExtensions
}  // namespace Mitosa::Tools
