// Operators that act on each value by itself: map, filter, skip, take, distinct, start-with.
#pragma once

#include <memory>
#include <optional>
#include <utility>

#include "foundation/rx/observable.h"
#include "foundation/rx/operators/forward.h"

namespace Mitosa::Rx {

template <class T>
template <class F>
Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> Observable<T>::Map(F map) const {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    return Observable<U>([source = *this, map = std::move(map)](Observer<U> observer) {
        const auto sink = Detail::MakeSink(std::move(observer));
        // The value callback and the error and completion callbacks from Forward all need the same
        // subscriber, so they share it through `sink`.
        return source.Subscribe(Detail::Forward<T>(sink, [sink, map](const T& value) { sink->Next(map(value)); }));
    });
}

template <class T>
template <Predicate<T> F>
Observable<T> Observable<T>::Filter(F predicate) const {
    return Observable<T>([source = *this, predicate = std::move(predicate)](Observer<T> observer) {
        const auto sink = Detail::MakeSink(std::move(observer));
        return source.Subscribe(Detail::Forward<T>(sink, [sink, predicate](const T& value) {
            if (predicate(value)) sink->Next(value);
        }));
    });
}

template <class T>
Observable<T> Observable<T>::NotNull() const {
    // The test is the type's own conversion to bool, so for numbers zero is dropped as a null
    // pointer is: 3, 0, 5 gives 3, 5.
    return Filter([](const T& value) { return static_cast<bool>(value); });
}

template <class T>
Observable<T> Observable<T>::Null() const {
    return Filter([](const T& value) { return !static_cast<bool>(value); });
}

template <class T>
Observable<Unit> Observable<T>::AsUnit() const {
    return Map([](const T&) { return Unit{}; });
}

template <class T>
Observable<T> Observable<T>::Skip(int count) const {
    return Observable<T>([source = *this, count](Observer<T> observer) {
        const auto sink = Detail::MakeSink(std::move(observer));
        // The counter starts again for each subscription. With a count of 2, the values 5, 6, 7
        // take it to 1, then 0, and only 7 passes; a count of zero or less lets everything
        // through.
        return source.Subscribe(Detail::Forward<T>(sink, [sink, left = count](const T& value) mutable {
            if (left > 0) {
                --left;
            } else {
                sink->Next(value);
            }
        }));
    });
}

template <class T>
Observable<T> Observable<T>::Take(int count) const {
    struct State {
        Observer<T> Sink;
        int Left;
        bool Done = false;
        DisposableHandle Upstream;

        void Finish() {
            // Set before the release, so that a value the source gives while it is being released
            // is dropped.
            Done = true;
            Upstream.Dispose();
        }
    };
    return Observable<T>([source = *this, count](Observer<T> observer) {
        const auto state = std::make_shared<State>(State{std::move(observer), count});
        if (count <= 0) {
            state->Done = true;
            state->Sink.Completed();
            return DisposableHandle();
        }
        const auto onNext = [state](const T& value) {
            if (state->Done) return;
            const bool last = --state->Left == 0;
            // The source is released before the last value is handed on, so a subscriber that
            // causes another value from inside Next does not get it. With a count of 2, Left goes
            // 2, 1, 0 and completion follows the second value.
            if (last) state->Finish();
            state->Sink.Next(value);
            if (last) state->Sink.Completed();
        };
        const auto onError = [state](std::exception_ptr error) {
            if (state->Done) return;
            state->Finish();
            state->Sink.Error(std::move(error));
        };
        const auto onCompleted = [state] {
            if (state->Done) return;
            state->Finish();
            state->Sink.Completed();
        };
        DisposableHandle upstream = source.Subscribe(Observer<T>{onNext, onError, onCompleted});
        // The source may have given every value while it was being subscribed to.
        if (state->Done) {
            // Finish ran while Upstream was still empty and could not release this subscription,
            // so it is released here.
            upstream.Dispose();
            return DisposableHandle();
        }
        state->Upstream = upstream;
        return MakeDisposable([state] { state->Finish(); });
    });
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
    return Observable<T>([source = *this](Observer<T> observer) {
        const auto sink = Detail::MakeSink(std::move(observer));
        // `last` starts empty, so the first value passes even when it equals a default one; 1, 1,
        // 2, 1 gives 1, 2, 1.
        return source.Subscribe(Detail::Forward<T>(sink, [sink, last = std::optional<T>()](const T& value) mutable {
            if (last && *last == value) return;
            // Stored before it is handed on, so that a value caused from inside Next is compared
            // with this one.
            last = value;
            sink->Next(value);
        }));
    });
}

template <class T>
Observable<T> Observable<T>::StartWith(T value) const {
    return Observable<T>([source = *this, value = std::move(value)](Observer<T> observer) {
        // The value goes out before the source is subscribed to, so it precedes whatever the
        // source gives at once; if the subscriber throws on it, the source is left alone.
        if (!Detail::TryNext(observer, value)) return DisposableHandle();
        return source.Subscribe(std::move(observer));
    });
}

}  // namespace Mitosa::Rx
