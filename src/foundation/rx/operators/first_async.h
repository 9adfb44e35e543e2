// Awaiting the next value of a stream from a coroutine.
#pragma once

#include <utility>

#include "engine/base/cancellation.h"
#include "engine/base/task.h"
#include "engine/base/task_completion_source.h"
#include "foundation/rx/observable.h"

namespace Mitosa::Rx {
namespace Detail {

/// Ends the subscription and the token's registration however the coroutine ends, destroyed while waiting included.
struct FirstAsyncScope {
    DisposableHandle Subscription;
    DisposableHandle Registration;
    FirstAsyncScope() = default;
    FirstAsyncScope(const FirstAsyncScope&) = delete;
    FirstAsyncScope& operator=(const FirstAsyncScope&) = delete;
    ~FirstAsyncScope() {
        CallGuarded([this] {
            Registration.Dispose();
            Subscription.Dispose();
        });
    }
};

template <class T>
Task<T> FirstAsync(Observable<T> source, CancellationToken token) {
    TaskCompletionSource<T> result;
    FirstAsyncScope scope;
    scope.Subscription = source.Take(1).Subscribe(
        Observer<T>{[result](const T& value) mutable { result.TrySetResult(value); },
                    [result](std::exception_ptr error) mutable { result.TrySetException(std::move(error)); },
                    [result]() mutable { result.TrySetCanceled(); }});
    if (token.CanBeCanceled()) scope.Registration = token.Register([result]() mutable { result.TrySetCanceled(); });
    co_return co_await result;
}

}  // namespace Detail

template <class T>
Task<T> Observable<T>::FirstAsync(CancellationToken token) const {
    return Detail::FirstAsync(*this, std::move(token));
}

}  // namespace Mitosa::Rx
