// A list that tells its subscribers about each change.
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

/// Each change is told after it is made, so a subscriber sees the list as it is now; then the count, when it
/// changed. `Clear` is told as a reset. An index out of range is a programming error and throws `out_of_range`.
/// Disposing the collection completes every stream; it keeps its items. The collection stays where it is made.
template <class T>
class ReactiveCollection {
public:
    ReactiveCollection() = default;
    explicit ReactiveCollection(std::vector<T> items) : _items(std::move(items)) {}
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    std::size_t Count() const { return _items.size(); }
    bool IsEmpty() const { return _items.empty(); }
    const T& operator[](std::size_t index) const { return _items.at(index); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    const std::vector<T>& Items() const { return _items; }

    void Add(T item) { Insert(_items.size(), std::move(item)); }

    void Insert(std::size_t index, T item) {
        if (index > _items.size()) throw std::out_of_range("ReactiveCollection::Insert");
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), item);
        _add.Invoke({index, std::move(item)});
        _count.Invoke(_items.size());
    }

    void RemoveAt(std::size_t index) {
        CheckIndex(index);
        T removed = std::move(_items[index]);
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
        _remove.Invoke({index, std::move(removed)});
        _count.Invoke(_items.size());
    }

    /// Removes the first item equal to `item`; false when there is none.
    bool Remove(const T& item) {
        const auto found = std::find(_items.begin(), _items.end(), item);
        if (found == _items.end()) return false;
        RemoveAt(static_cast<std::size_t>(found - _items.begin()));
        return true;
    }

    /// Puts `item` at `index`, told as a replacement even when it equals the old item.
    void Set(std::size_t index, T item) {
        CheckIndex(index);
        T old = std::exchange(_items[index], item);
        _replace.Invoke({index, std::move(old), std::move(item)});
    }

    void Move(std::size_t oldIndex, std::size_t newIndex) {
        CheckIndex(oldIndex);
        CheckIndex(newIndex);
        T item = std::move(_items[oldIndex]);
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(oldIndex));
        _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(newIndex), item);
        _move.Invoke({oldIndex, newIndex, std::move(item)});
    }

    void Clear() {
        const bool hadItems = !_items.empty();
        _items.clear();
        _reset.Invoke(Unit{});
        if (hadItems) _count.Invoke(0);
    }

    std::ptrdiff_t IndexOf(const T& item) const {
        const auto found = std::find(_items.begin(), _items.end(), item);
        return found == _items.end() ? -1 : found - _items.begin();
    }

    Observable<CollectionAddEvent<T>> ObserveAdd() const { return Stream(_add); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const { return Stream(_remove); }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() const { return Stream(_replace); }
    Observable<CollectionMoveEvent<T>> ObserveMove() const { return Stream(_move); }
    Observable<Unit> ObserveReset() const { return Stream(_reset); }

    /// Each new count; with `notifyCurrentCount`, a new subscriber gets the count now first.
    Observable<std::size_t> ObserveCountChanged(bool notifyCurrentCount = false) const {
        return Observable<std::size_t>([this, notifyCurrentCount](Observer<std::size_t> observer) {
            return _count.Subscribe(std::move(observer), notifyCurrentCount, _items.size());
        });
    }

    void Dispose() {
        _add.Complete();
        _remove.Complete();
        _replace.Complete();
        _move.Complete();
        _reset.Complete();
        _count.Complete();
    }

private:
    template <class E>
    static Observable<E> Stream(ObserverList<E>& list) {
        return Observable<E>([&list](Observer<E> observer) { return list.Subscribe(std::move(observer)); });
    }

    void CheckIndex(std::size_t index) const {
        if (index >= _items.size()) throw std::out_of_range("ReactiveCollection index");
    }

    std::vector<T> _items;
    mutable ObserverList<CollectionAddEvent<T>> _add;
    mutable ObserverList<CollectionRemoveEvent<T>> _remove;
    mutable ObserverList<CollectionReplaceEvent<T>> _replace;
    mutable ObserverList<CollectionMoveEvent<T>> _move;
    mutable ObserverList<Unit> _reset;
    mutable ObserverList<std::size_t> _count;
};

}  // namespace Mitosa::Rx
