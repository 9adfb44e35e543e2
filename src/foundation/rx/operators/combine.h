// Operators over several streams: merge, combine-latest and switch.
#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/rx/observable.h"
#include "foundation/rx/operators/forward.h"
#include "foundation/rx/serial_disposable.h"

namespace Mitosa::Rx {

/// Every value of every source, as it comes. Completes when all sources have completed.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>([sources = std::move(sources)](Observer<T> observer) {
        const auto sink = Detail::MakeSink(std::move(observer));
        const auto left = std::make_shared<std::size_t>(sources.size());
        std::vector<DisposableHandle> handles;
        for (const Observable<T>& source : sources) {
            handles.push_back(source.Subscribe(Observer<T>{[sink](const T& value) { sink->Next(value); },
                                                           [sink](std::exception_ptr error) { sink->Error(error); },
                                                           [sink, left] {
                                                               if (--*left == 0) sink->Completed();
                                                           }}));
        }
        return Detail::DisposeAll(std::move(handles));
    });
}

template <class T, class... More>
Observable<T> Merge(const Observable<T>& first, const More&... more) {
    return Merge(std::vector<Observable<T>>{first, Observable<T>(more)...});
}

/// The latest value of each source as a tuple, each time any of them gives one once all of them have given one.
/// Completes when all sources have completed.
template <class... Ts>
Observable<std::tuple<Ts...>> CombineLatestAll(const Observable<Ts>&... sources) {
    using Tuple = std::tuple<Ts...>;
    struct State {
        std::tuple<std::optional<Ts>...> Latest;
        std::size_t Left = sizeof...(Ts);

        bool Complete() const {
            return std::apply([](const auto&... value) { return (value.has_value() && ...); }, Latest);
        }
        Tuple Values() const {
            return std::apply([](const auto&... value) { return Tuple(*value...); }, Latest);
        }
    };
    return Observable<Tuple>([sources...](Observer<Tuple> observer) {
        const auto sink = Detail::MakeSink(std::move(observer));
        const auto state = std::make_shared<State>();
        std::vector<DisposableHandle> handles;
        const auto subscribe = [&]<std::size_t I, class V>(std::integral_constant<std::size_t, I>,
                                                           const Observable<V>& source) {
            handles.push_back(source.Subscribe(Observer<V>{[sink, state](const V& value) {
                                                               std::get<I>(state->Latest) = value;
                                                               if (state->Complete()) sink->Next(state->Values());
                                                           },
                                                           [sink](std::exception_ptr error) { sink->Error(error); },
                                                           [sink, state] {
                                                               if (--state->Left == 0) sink->Completed();
                                                           }}));
        };
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (subscribe(std::integral_constant<std::size_t, I>(), sources), ...);
        }(std::index_sequence_for<Ts...>());
        return Detail::DisposeAll(std::move(handles));
    });
}

/// `combine(a, b)` of the latest pair, each time either source gives a value once both have given one.
template <class A, class B, class F>
auto CombineLatest(const Observable<A>& first, const Observable<B>& second, F combine) {
    return CombineLatestAll(first, second).Map([combine = std::move(combine)](const std::tuple<A, B>& values) {
        return std::apply(combine, values);
    });
}

/// `combine(a, b, c)` of the latest triple, as for a pair.
template <class A, class B, class C, class F>
auto CombineLatest(const Observable<A>& first, const Observable<B>& second, const Observable<C>& third, F combine) {
    return CombineLatestAll(first, second, third)
        .Map([combine = std::move(combine)](const std::tuple<A, B, C>& values) { return std::apply(combine, values); });
}

template <class T>
auto Observable<T>::Switch() const
    requires IsObservable<T>::value
{
    using U = typename T::ValueType;
    struct State {
        SerialDisposable Inner;
        /// Counts the inner streams, so that a value of one that has been replaced is dropped.
        std::uint64_t Current = 0;
    };
    return Observable<U>([source = *this](Observer<U> observer) {
        const auto sink = Detail::MakeSink(std::move(observer));
        const auto state = std::make_shared<State>();
        const auto onInner = [sink, state](const T& inner) {
            const std::uint64_t id = ++state->Current;
            state->Inner.Set({});
            DisposableHandle handle =
                inner.Subscribe(Observer<U>{[sink, state, id](const U& value) {
                                                if (state->Current == id) sink->Next(value);
                                            },
                                            [sink](std::exception_ptr error) { sink->Error(error); },
                                            {}});
            // A value of the new stream may have set off a newer one meanwhile.
            if (state->Current == id) {
                state->Inner.Set(std::move(handle));
            } else {
                handle.Dispose();
            }
        };
        const DisposableHandle outer = source.Subscribe(Detail::Forward<T>(sink, onInner));
        return MakeDisposable([state, outer] {
            outer.Dispose();
            state->Inner.Dispose();
        });
    });
}

}  // namespace Mitosa::Rx
