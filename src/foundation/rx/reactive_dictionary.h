// A map that tells its subscribers about each change, and keeps its entries in the order they were added.
#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/rx/collection_events.h"
#include "foundation/rx/observable.h"
#include "foundation/rx/observer_list.h"

namespace Mitosa::Rx {

/// Entries iterate in insertion order; replacing keeps an entry's place. Each change is told after it is made,
/// then the count when it changed; a replacement is told even when the new value equals the old one, and `Clear`
/// is told as a reset. Lookups walk the entries, which suits the few dozen that a model holds. Disposing the
/// dictionary completes every stream; it keeps its entries. It stays where it is made.
template <class K, class V>
class ReactiveDictionary {
public:
    using Entry = std::pair<K, V>;

    ReactiveDictionary() = default;
    ReactiveDictionary(const ReactiveDictionary&) = delete;
    ReactiveDictionary& operator=(const ReactiveDictionary&) = delete;

    std::size_t Count() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool ContainsKey(const K& key) const { return Find(key) != _entries.end(); }

    /// The value under `key`, or null.
    const V* TryGetValue(const K& key) const {
        const auto found = Find(key);
        return found == _entries.end() ? nullptr : &found->second;
    }

    /// The value under `key`; throws `out_of_range` when there is none.
    const V& At(const K& key) const {
        if (const V* value = TryGetValue(key)) return *value;
        throw std::out_of_range("ReactiveDictionary: no such key");
    }

    /// Adds a new entry; a key that is already there is a programming error and throws `invalid_argument`.
    void Add(K key, V value) {
        if (ContainsKey(key)) throw std::invalid_argument("ReactiveDictionary: the key is already there");
        Append(std::move(key), std::move(value));
    }

    /// Adds the entry or replaces its value.
    void Set(K key, V value) {
        const auto found = Find(key);
        if (found == _entries.end()) return Append(std::move(key), std::move(value));
        V old = std::exchange(found->second, value);
        _replace.Invoke({std::move(key), std::move(old), std::move(value)});
    }

    bool Remove(const K& key) {
        const auto found = Find(key);
        if (found == _entries.end()) return false;
        Entry removed = std::move(*found);
        _entries.erase(found);
        _remove.Invoke({std::move(removed.first), std::move(removed.second)});
        _count.Invoke(_entries.size());
        return true;
    }

    void Clear() {
        const bool hadEntries = !_entries.empty();
        _entries.clear();
        _reset.Invoke(Unit{});
        if (hadEntries) _count.Invoke(0);
    }

    Observable<DictionaryAddEvent<K, V>> ObserveAdd() const { return Stream(_add); }
    Observable<DictionaryRemoveEvent<K, V>> ObserveRemove() const { return Stream(_remove); }
    Observable<DictionaryReplaceEvent<K, V>> ObserveReplace() const { return Stream(_replace); }
    Observable<Unit> ObserveReset() const { return Stream(_reset); }

    /// Each new count; with `notifyCurrentCount`, a new subscriber gets the count now first.
    Observable<std::size_t> ObserveCountChanged(bool notifyCurrentCount = false) const {
        return Observable<std::size_t>([this, notifyCurrentCount](Observer<std::size_t> observer) {
            return _count.Subscribe(std::move(observer), notifyCurrentCount, _entries.size());
        });
    }

    void Dispose() {
        _add.Complete();
        _remove.Complete();
        _replace.Complete();
        _reset.Complete();
        _count.Complete();
    }

private:
    template <class E>
    static Observable<E> Stream(ObserverList<E>& list) {
        return Observable<E>([&list](Observer<E> observer) { return list.Subscribe(std::move(observer)); });
    }

    auto Find(const K& key) const {
        return std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.first == key; });
    }
    auto Find(const K& key) {
        return std::find_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.first == key; });
    }

    void Append(K key, V value) {
        _entries.emplace_back(key, value);
        _add.Invoke({std::move(key), std::move(value)});
        _count.Invoke(_entries.size());
    }

    std::vector<Entry> _entries;
    mutable ObserverList<DictionaryAddEvent<K, V>> _add;
    mutable ObserverList<DictionaryRemoveEvent<K, V>> _remove;
    mutable ObserverList<DictionaryReplaceEvent<K, V>> _replace;
    mutable ObserverList<Unit> _reset;
    mutable ObserverList<std::size_t> _count;
};

}  // namespace Mitosa::Rx
