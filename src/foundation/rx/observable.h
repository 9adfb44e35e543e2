// A stream of values that can be subscribed to, and the operators that make new streams from it.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/cancellation.h"
#include "engine/base/disposable.h"
#include "engine/base/task.h"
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

template <class F, class T>
concept Predicate = std::is_invocable_r_v<bool, F&, const T&>;

template <class T>
class Observable;

template <class T>
struct IsObservable : std::false_type {};
template <class T>
struct IsObservable<Observable<T>> : std::true_type {};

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

    // Operators. Each makes a new stream; subscribing to it subscribes to this one, and disposing that
    // subscription disposes what it subscribed to. Errors and completion pass through unless said otherwise.

    template <class F>
    Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> Map(F map) const;
    template <Predicate<T> F>
    Observable<T> Filter(F predicate) const;
    /// Only values that test true (`NotNull`) or false (`Null`): pointers, handles, optionals.
    Observable<T> NotNull() const;
    Observable<T> Null() const;
    Observable<Unit> AsUnit() const;
    Observable<T> Skip(int count) const;
    /// The first `count` values, then completion; the subscription to this stream ends there.
    Observable<T> Take(int count) const;
    Observable<T> First() const { return Take(1); }
    template <Predicate<T> F>
    Observable<T> First(F predicate) const {
        return Filter(std::move(predicate)).Take(1);
    }
    /// Values that differ from the one before (the first always passes).
    Observable<T> DistinctUntilChanged() const;
    /// `value` to each subscriber at once, then this stream.
    Observable<T> StartWith(T value) const;

    /// The next value, as something to `co_await`. Cancelling the token, or the stream completing first, ends the
    /// wait with `OperationCanceled`. The subscription ends with the task.
    Task<T> FirstAsync(CancellationToken token = {}) const;
    template <Predicate<T> F>
    Task<T> FirstAsync(F predicate, CancellationToken token = {}) const {
        return Filter(std::move(predicate)).FirstAsync(std::move(token));
    }

    /// Values from the nearest observable each value of this stream gives; the one before is dropped.
    auto Switch() const
        requires IsObservable<T>::value;

    // Frame operators run from the frame loop, at the update step unless said otherwise.

    /// Each value in the frame after the one in which it came.
    Observable<T> DelayFrame() const;
    /// The last value of a burst, once a frame has passed without a new one.
    Observable<T> ThrottleFrame() const;
    /// The values of a frame, together, at the end of that frame.
    Observable<std::vector<T>> BatchFrame() const;

private:
    SubscribeFunction _subscribe;
};

}  // namespace Mitosa::Rx

#include "foundation/rx/operators/combine.h"
#include "foundation/rx/operators/first_async.h"
#include "foundation/rx/operators/frame.h"
#include "foundation/rx/operators/transform.h"
