// What a subscriber of a stream is: three callbacks, of which only the first is usually given.
#pragma once

#include <exception>
#include <functional>

namespace Mitosa::Rx {

/// The value of streams that only say that something happened: commands without an argument, ticks, signals.
struct Unit {
    bool operator==(const Unit&) const = default;
};

/// A subscriber. `OnNext` receives each value; `OnError` learns why the subscription was dropped (the subscriber
/// or a step of the chain threw); `OnCompleted` learns that no value will come any more. Empty callbacks are skipped.
template <class T>
struct Observer {
    std::function<void(const T&)> OnNext;
    std::function<void(std::exception_ptr)> OnError;
    std::function<void()> OnCompleted;

    void Next(const T& value) const {
        if (OnNext) OnNext(value);
    }
    void Error(std::exception_ptr error) const {
        if (OnError) OnError(std::move(error));
    }
    void Completed() const {
        if (OnCompleted) OnCompleted();
    }
};

}  // namespace Mitosa::Rx
