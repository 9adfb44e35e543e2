// Streams that start from something other than a stream: a value, an engine event.
#pragma once

#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/base/event.h"
#include "foundation/rx/observable.h"
#include "foundation/rx/operators/forward.h"

namespace Mitosa::Rx {

/// `value` to each subscriber at once, then completion.
template <class T>
Observable<std::decay_t<T>> Return(T value) {
    using V = std::decay_t<T>;
    return Observable<V>([value = V(std::move(value))](Observer<V> observer) {
        if (Detail::TryNext(observer, value)) observer.Completed();
        return DisposableHandle();
    });
}

/// Each raise of `event`: `Unit` for an event without arguments, the argument for one with one. The event must
/// live while this stream is subscribed to; subscriptions may outlive it.
template <class... Args>
auto FromEvent(Event<Args...>& event) {
    static_assert(sizeof...(Args) <= 1, "An event with several arguments is not a stream of one value");
    if constexpr (sizeof...(Args) == 0) {
        return Observable<Unit>([&event](Observer<Unit> observer) {
            return event.Subscribe([observer = std::move(observer)] { observer.Next(Unit{}); });
        });
    } else {
        using V = std::decay_t<std::tuple_element_t<0, std::tuple<Args...>>>;
        return Observable<V>([&event](Observer<V> observer) {
            return event.Subscribe([observer = std::move(observer)](Args... value) { observer.Next(value...); });
        });
    }
}

}  // namespace Mitosa::Rx
