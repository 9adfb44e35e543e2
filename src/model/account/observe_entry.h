// A stream of one entry of a reactive dictionary.
#pragma once

#include <utility>

#include "foundation/rx/reactive_dictionary.h"

namespace Mitosa::Model {

/// Every replacement of the entry under `key`; with `emitCurrent`, a new subscriber first gets the entry as it is
/// at that moment (when there is one). The dictionary must outlive the stream's subscriptions.
template <class K, class V>
Rx::Observable<V> ObserveEntry(const Rx::ReactiveDictionary<K, V>& dictionary, K key, bool emitCurrent) {
    return Rx::Observable<V>([&dictionary, key, emitCurrent](Rx::Observer<V> observer) {
        if (emitCurrent) {
            if (const V* current = dictionary.TryGetValue(key)) observer.Next(*current);
        }
        return dictionary.ObserveReplace()
            .Filter([key](const Rx::DictionaryReplaceEvent<K, V>& change) { return change.Key == key; })
            .Map([](const Rx::DictionaryReplaceEvent<K, V>& change) { return change.NewValue; })
            .Subscribe(std::move(observer));
    });
}

}  // namespace Mitosa::Model
