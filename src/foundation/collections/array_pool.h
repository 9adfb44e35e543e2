#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace Mitosa::Tools {

/// An array from an `ArrayPool`: `Length` items, all constructed.
template <class T>
struct PooledArray {
    std::unique_ptr<T[]> Items;
    std::size_t Length = 0;
};

/// Recycles arrays by power-of-two length so that scratch buffers cost no allocation once warm. Arrays are handed out
/// at least as long as asked. It is a cache of storage, never of values: an array of a type with a destructor is
/// always cleared when it comes back, so that nothing kept here outlives the objects it refers to. Any thread.
template <class T>
class ArrayPool {
public:
    static constexpr std::size_t kSmallestLength = 16;
    static constexpr std::size_t kLargestPooledLength = std::size_t{1} << 20;
    static constexpr std::size_t kArraysPerLength = 8;

    /// The pool shared by the whole process: it holds only storage, so it needs no owner that ends it early.
    static ArrayPool& Shared() {
        static ArrayPool pool;
        return pool;
    }

    PooledArray<T> Rent(std::size_t length) {
        const std::size_t rounded = std::bit_ceil(std::max(length, kSmallestLength));
        if (rounded > kLargestPooledLength) return {std::make_unique<T[]>(length), length};
        {
            const std::scoped_lock lock(_mutex);
            auto& bucket = _buckets[Bucket(rounded)];
            if (!bucket.empty()) {
                PooledArray<T> array = std::move(bucket.back());
                bucket.pop_back();
                return array;
            }
        }
        return {std::make_unique<T[]>(rounded), rounded};
    }

    /// Takes the array back, reset to default values when `clear` is set (or its type has a destructor).
    void Return(PooledArray<T> array, bool clear) {
        if (!array.Items || !std::has_single_bit(array.Length) || array.Length < kSmallestLength ||
            array.Length > kLargestPooledLength) {
            return;
        }
        if (clear || !std::is_trivially_destructible_v<T>) std::fill_n(array.Items.get(), array.Length, T{});
        const std::scoped_lock lock(_mutex);
        auto& bucket = _buckets[Bucket(array.Length)];
        if (bucket.size() < kArraysPerLength) bucket.push_back(std::move(array));
    }

private:
    static std::size_t Bucket(std::size_t length) {
        return static_cast<std::size_t>(std::countr_zero(length) - std::countr_zero(kSmallestLength));
    }

    std::mutex _mutex;
    std::vector<PooledArray<T>>
        _buckets[std::countr_zero(kLargestPooledLength) - std::countr_zero(kSmallestLength) + 1];
};

}  // namespace Mitosa::Tools
