// A map that tells its subscribers about each change, and keeps its entries in the order they were added.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "foundation/rx/collection_events.h"
#include "foundation/rx/observable.h"
#include "foundation/rx/observer_list.h"

namespace Mitosa::Rx {

/// Entries iterate in insertion order; replacing keeps an entry's place. Each change is told after it is made,
/// then the count when it changed; a replacement is told even when the new value equals the old one, and `Clear`
/// is told as a reset. Lookups go through an index (hashed where the key can be hashed), so a board of a thousand
/// cells costs no more per change than a few dozen entries. Disposing the
/// dictionary completes every stream; it keeps its entries. It stays where it is made.
namespace Detail {
template <class K>
concept Hashable = requires(const K& key) {
    { std::hash<K>{}(key) } -> std::convertible_to<std::size_t>;
};
}  // namespace Detail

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

    bool ContainsKey(const K& key) const { return _index.contains(key); }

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
        _index.erase(removed.first);
        _entries.erase(found);
        _remove.Invoke({std::move(removed.first), std::move(removed.second)});
        _count.Invoke(_entries.size());
        return true;
    }

    void Clear() {
        const bool hadEntries = !_entries.empty();
        _entries.clear();
        _index.clear();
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

    using Entries = std::list<Entry>;
    using Place = typename Entries::iterator;
    using Index = std::conditional_t<Detail::Hashable<K>, std::unordered_map<K, Place>, std::map<K, Place>>;

    typename Entries::const_iterator Find(const K& key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? _entries.end() : typename Entries::const_iterator(found->second);
    }
    Place Find(const K& key) {
        const auto found = _index.find(key);
        return found == _index.end() ? _entries.end() : found->second;
    }

    void Append(K key, V value) {
        _entries.emplace_back(key, value);
        _index.emplace(key, std::prev(_entries.end()));
        _add.Invoke({std::move(key), std::move(value)});
        _count.Invoke(_entries.size());
    }

    Entries _entries;
    Index _index;
    mutable ObserverList<DictionaryAddEvent<K, V>> _add;
    mutable ObserverList<DictionaryRemoveEvent<K, V>> _remove;
    mutable ObserverList<DictionaryReplaceEvent<K, V>> _replace;
    mutable ObserverList<Unit> _reset;
    mutable ObserverList<std::size_t> _count;
};

}  // namespace Mitosa::Rx
