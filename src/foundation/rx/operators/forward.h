// The plumbing that operators share: passing what they do not handle on to the subscriber below them.
#pragma once

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/disposable.h"

#include "engine/base/log.h"
#include "foundation/rx/observer.h"

namespace Mitosa::Rx::Detail {

/// The subscriber below an operator, shared by the callbacks of one subscription.
template <class U>
using Sink = std::shared_ptr<const Observer<U>>;

template <class U>
Sink<U> MakeSink(Observer<U> observer) {
    return std::make_shared<const Observer<U>>(std::move(observer));
}

/// An observer that hands values to `onNext` and passes errors and completion on to `sink`.
template <class T, class U, class F>
Observer<T> Forward(const Sink<U>& sink, F onNext) {
    return Observer<T>{std::move(onNext), [sink](std::exception_ptr error) { sink->Error(std::move(error)); },
                       [sink] { sink->Completed(); }};
}

/// One handle for the subscriptions of an operator. Dropping it releases nothing, as with any handle.
inline DisposableHandle DisposeAll(std::vector<DisposableHandle> handles) {
    return MakeDisposable([handles = std::move(handles)] {
        for (const DisposableHandle& handle : handles) handle.Dispose();
    });
}

/// Gives a value to a subscriber that is not in any list yet. If it throws, it is logged and told, as the observer
/// list does, and the result is false: the caller leaves it unsubscribed.
template <class T>
bool TryNext(const Observer<T>& observer, const T& value) {
    try {
        observer.Next(value);
        return true;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Log::Exception(error);
        CallGuarded([&] { observer.Error(error); });
        return false;
    }
}

}  // namespace Mitosa::Rx::Detail
