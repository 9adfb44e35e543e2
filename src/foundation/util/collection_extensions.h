// Helpers over lists and maps. An empty list stands where a missing one would: every helper accepts it.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Mitosa::Tools {

namespace CollectionExtensions {

template <class T>
bool IsOneOf(const T& value, std::initializer_list<T> values) {
    return std::ranges::find(values, value) != values.end();
}

}  // namespace CollectionExtensions

namespace DictionaryExtensions {

/// The key's value, made with its default constructor and added when the key is missing.
template <class Map>
typename Map::mapped_type& GetOrCreateDefault(Map& map, const typename Map::key_type& key) {
    return map.try_emplace(key).first->second;
}

/// Moves the key's value into `value` and removes the entry; false when the key is missing.
template <class Map>
bool TryGetAndRemove(Map& map, const typename Map::key_type& key, typename Map::mapped_type& value) {
    const auto found = map.find(key);
    if (found == map.end()) return false;
    value = std::move(found->second);
    map.erase(found);
    return true;
}

}  // namespace DictionaryExtensions

namespace MutableExtensions {

/// An empty list is left alone; an index past the end throws std::out_of_range.
template <class T>
void Swap(std::span<T> items, std::size_t i, std::size_t j) {
    if (items.empty()) return;
    if (i >= items.size() || j >= items.size()) throw std::out_of_range("Swap index out of range");
    std::swap(items[i], items[j]);
}

}  // namespace MutableExtensions

namespace ImmutableExtensions {

template <class T>
bool IsEmpty(std::span<const T> items) {
    return items.empty();
}

template <class T>
bool IsNonEmpty(std::span<const T> items) {
    return !items.empty();
}

template <class T>
std::size_t GetLength(std::span<const T> items) {
    return items.size();
}

template <class T>
bool Contains(std::span<const T> items, const T& value) {
    return std::ranges::find(items, value) != items.end();
}

/// The index of the first equal element, or −1.
template <class T>
int FindFirst(std::span<const T> items, const T& value) {
    const auto found = std::ranges::find(items, value);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

/// The first element the predicate accepts, or a default value.
template <class T, class Predicate>
T Find(std::span<const T> items, Predicate predicate) {
    const auto found = std::ranges::find_if(items, predicate);
    return found == items.end() ? T{} : *found;
}

/// A copy one longer with `value` at `index`: a negative index puts it first, one past the end appends it.
template <class T>
std::vector<T> Insert(std::span<const T> items, int index, T value) {
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), items.size());
    std::vector<T> result;
    result.reserve(items.size() + 1);
    result.insert(result.end(), items.begin(), items.begin() + static_cast<std::ptrdiff_t>(at));
    result.push_back(std::move(value));
    result.insert(result.end(), items.begin() + static_cast<std::ptrdiff_t>(at), items.end());
    return result;
}

/// A copy of `newSize` elements: the leading ones kept, the rest default values; empty for a size of 0 or less.
template <class T>
std::vector<T> Resize(std::span<const T> items, int newSize) {
    if (newSize <= 0) return {};
    std::vector<T> result(static_cast<std::size_t>(newSize));
    std::copy_n(items.begin(), std::min(items.size(), result.size()), result.begin());
    return result;
}

}  // namespace ImmutableExtensions
}  // namespace Mitosa::Tools
