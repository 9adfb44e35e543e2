// A stream of values that can be subscribed to, and the operators that make new streams from it.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/disposable.h"
#include "foundation/rx/observer.h"

namespace Mitosa::Rx {

/// Turns a callback that takes the value, or nothing, into an observer.
template <class T, class F>
Observer<T> MakeObserver(F&& onNext) {
    if constexpr (std::is_invocable_v<F&, const T&>) {
        return Observer<T>{std::forward<F>(onNext), {}, {}};
    } else {
        static_assert(std::is_invocable_v<F&>, "A subscriber takes the value or nothing");
        return Observer<T>{[call = std::forward<F>(onNext)](const T&) mutable { call(); }, {}, {}};
    }
}

template <class F, class T>
concept ObserverCallback = std::is_invocable_v<F&, const T&> || std::is_invocable_v<F&>;

/// A stream. It is a light value that refers to its source: copy it freely, and subscribe while the source lives
/// (the subscriptions themselves may outlive it). Each subscription ends when its handle is disposed, never when
/// the handle is dropped. An empty stream never delivers.
template <class T>
class Observable {
public:
    using ValueType = T;
    using SubscribeFunction = std::function<DisposableHandle(Observer<T>)>;

    Observable() = default;
    explicit Observable(SubscribeFunction subscribe) : _subscribe(std::move(subscribe)) {}

    DisposableHandle Subscribe(Observer<T> observer) const {
        return _subscribe ? _subscribe(std::move(observer)) : DisposableHandle();
    }

    /// `Subscribe([this](int value) { ... })` or, when the value does not matter, `Subscribe([this] { ... })`.
    template <class F>
        requires(ObserverCallback<F, T> && !std::same_as<std::decay_t<F>, Observer<T>>)
    DisposableHandle Subscribe(F&& onNext) const {
        return Subscribe(MakeObserver<T>(std::forward<F>(onNext)));
    }

    /// A copy of the stream itself, without whatever the source adds to it.
    Observable<T> AsObservable() const { return Observable<T>(_subscribe); }

private:
    SubscribeFunction _subscribe;
};

}  // namespace Mitosa::Rx
