// What the reactive collections tell their subscribers.
#pragma once

#include <cstddef>

namespace Mitosa::Rx {

template <class T>
struct CollectionAddEvent {
    std::size_t Index;
    T Value;
};

template <class T>
struct CollectionRemoveEvent {
    std::size_t Index;
    T Value;
};

template <class T>
struct CollectionReplaceEvent {
    std::size_t Index;
    T OldValue;
    T NewValue;
};

template <class T>
struct CollectionMoveEvent {
    std::size_t OldIndex;
    std::size_t NewIndex;
    T Value;
};

template <class K, class V>
struct DictionaryAddEvent {
    K Key;
    V Value;
};

template <class K, class V>
struct DictionaryRemoveEvent {
    K Key;
    V Value;
};

template <class K, class V>
struct DictionaryReplaceEvent {
    K Key;
    V OldValue;
    V NewValue;
};

}  // namespace Mitosa::Rx
