#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <vector>

#include "foundation/collections/array_pool.h"

namespace Mitosa::Tools {

/// A growable list for short-lived scratch work: the list objects are recycled through a small pool and their storage
/// through the shared `ArrayPool`, so a warm rent costs no allocation. A rented list comes as an owning handle;
/// dropping the handle returns the list as `Return(list, false)` would. Renting and returning may happen on any
/// thread; a rented list is used by one thread at a time. One slot of the storage always stays free, so a list grows
/// when it reaches its capacity less one. The indexer checks an index against the capacity only, as the items past
/// `Count` stay readable until they are overwritten.
template <class T>
class PooledList {
public:
    static constexpr std::size_t kMaxPooled = 8;
    static constexpr int kDefaultCapacity = 32;

    struct ReturnToPool {
        void operator()(PooledList* list) const { PooledList::Release(list, false); }
    };
    using Rented = std::unique_ptr<PooledList, ReturnToPool>;

    /// A list with room for at least `capacity` items (0 means 32). With `clearArrayOnResizes`, storage given back
    /// on growth is cleared first, and `Clear` and `RemoveAt` reset the slots they free.
    static Rented Rent(int capacity = 0, bool clearArrayOnResizes = false) {
        const auto length = static_cast<std::size_t>(capacity > 0 ? capacity : kDefaultCapacity);
        std::unique_ptr<PooledList> list;
        {
            Pool& pool = ThePool();
            const std::scoped_lock lock(pool.Mutex);
            if (!pool.Lists.empty()) {
                list = std::move(pool.Lists.back());
                pool.Lists.pop_back();
            }
        }
        if (!list) list.reset(new PooledList);
        list->_clearArrayOnResizes = clearArrayOnResizes;
        list->_count = 0;
        list->_array = ArrayPool<T>::Shared().Rent(length);
        return Rented(list.release());
    }

    /// Gives the storage back (cleared when `clearArray` is set) and pools the list while fewer than 8 wait.
    static void Return(Rented list, bool clearArray) { Release(list.release(), clearArray); }

    /// How many lists wait to be rented.
    static std::size_t PooledCount() {
        Pool& pool = ThePool();
        const std::scoped_lock lock(pool.Mutex);
        return pool.Lists.size();
    }

    ~PooledList() = default;
    PooledList(const PooledList&) = delete;
    PooledList& operator=(const PooledList&) = delete;

    int Count() const { return _count; }
    std::size_t Capacity() const { return _array.Length; }
    bool IsReadOnly() const { return false; }

    T& operator[](int index) { return _array.Items[Checked(index)]; }
    const T& operator[](int index) const { return _array.Items[Checked(index)]; }

    void Add(T item) { Insert(_count, std::move(item)); }

    void Insert(int index, T item) {
        const auto at = static_cast<std::size_t>(index);
        const auto count = static_cast<std::size_t>(_count);
        if (at > count) throw std::out_of_range("PooledList> Insert index out of range");
        if (count + 1 < _array.Length) {
            std::move_backward(Data() + at, Data() + count, Data() + count + 1);
            _array.Items[at] = std::move(item);
        } else {
            PooledArray<T> grown = ArrayPool<T>::Shared().Rent(count + 1);
            std::move(Data(), Data() + at, grown.Items.get());
            std::move(Data() + at, Data() + count, grown.Items.get() + at + 1);
            grown.Items[at] = std::move(item);
            ArrayPool<T>::Shared().Return(std::exchange(_array, std::move(grown)), _clearArrayOnResizes);
        }
        ++_count;
    }

    void RemoveAt(int index) {
        if (index < 0 || index >= _count) throw std::out_of_range("PooledList> RemoveAt index out of range");
        std::move(Data() + index + 1, Data() + _count, Data() + index);
        --_count;
        if (_clearArrayOnResizes) _array.Items[static_cast<std::size_t>(_count)] = T{};
    }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }

    int IndexOf(const T& item) const {
        const T* found = std::find(begin(), end(), item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }

    bool Contains(const T& item) const { return IndexOf(item) != -1; }

    void Clear() {
        if (_clearArrayOnResizes) std::fill(Data(), Data() + _count, T{});
        _count = 0;
    }

    void CopyTo(std::span<T> array, int arrayIndex) const {
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + static_cast<std::size_t>(_count) > array.size()) {
            throw std::out_of_range("PooledList> CopyTo target too small");
        }
        std::copy(begin(), end(), array.begin() + arrayIndex);
    }

    /// Sorts the items in place, not stably, by a comparison that returns a negative, zero or positive number.
    template <class Comparison>
    void Sort(Comparison comparison) {
        std::sort(Data(), Data() + _count, [&](const T& a, const T& b) { return comparison(a, b) < 0; });
    }

    T* begin() { return Data(); }
    T* end() { return Data() + _count; }
    const T* begin() const { return Data(); }
    const T* end() const { return Data() + _count; }

private:
    struct Pool {
        std::mutex Mutex;
        std::vector<std::unique_ptr<PooledList>> Lists;
    };

    /// Shared by the whole process, as lists are rented on pool threads too. It holds emptied lists only.
    static Pool& ThePool() {
        static Pool pool;
        return pool;
    }

    static void Release(PooledList* released, bool clearArray) {
        std::unique_ptr<PooledList> list(released);
        if (!list) return;
        ArrayPool<T>::Shared().Return(std::exchange(list->_array, {}), clearArray);
        list->_count = 0;
        Pool& pool = ThePool();
        const std::scoped_lock lock(pool.Mutex);
        if (pool.Lists.size() < kMaxPooled) pool.Lists.push_back(std::move(list));
    }

    PooledList() = default;

    std::size_t Checked(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _array.Length) {
            throw std::out_of_range("PooledList> index out of range");
        }
        return static_cast<std::size_t>(index);
    }

    T* Data() { return _array.Items.get(); }
    const T* Data() const { return _array.Items.get(); }

    PooledArray<T> _array;
    int _count = 0;
    bool _clearArrayOnResizes = false;
};

}  // namespace Mitosa::Tools
