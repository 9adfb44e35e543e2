// Feeding properties and commands from streams, and sorting null values out of them.
#pragma once

#include <utility>

#include "foundation/rx/observable.h"
#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_property.h"

namespace Mitosa::Tools::ReactiveStreamExtensions {

/// Sets `property` to each value of `source`. The property must outlive the subscription.
template <class T>
DisposableHandle Subscribe(const Rx::Observable<T>& source, Rx::ReactiveProperty<T>& property) {
    return source.Subscribe([&property](const T& value) { property.SetValue(value); });
}

/// Executes `command` with each value of `source`. The command must outlive the subscription.
template <class T>
DisposableHandle Subscribe(const Rx::Observable<T>& source, Rx::ReactiveCommand<T>& command) {
    return source.Subscribe([&command](const T& value) { command.Execute(value); });
}

namespace Detail {
template <class T, class Action>
Rx::Observable<T> Tap(Rx::Observable<T> source, Action action) {
    return Rx::Observable<T>([source = std::move(source), action](Rx::Observer<T> observer) {
        Rx::Observer<T> tapped = observer;
        tapped.OnNext = [action, next = std::move(observer.OnNext)](const T& value) {
            action(value);
            if (next) next(value);
        };
        return source.Subscribe(std::move(tapped));
    });
}
}  // namespace Detail

/// `source` as it is, which also sets `property` to each value on its way.
template <class T>
Rx::Observable<T> Do(const Rx::Observable<T>& source, Rx::ReactiveProperty<T>& property) {
    return Detail::Tap(source, [&property](const T& value) { property.SetValue(value); });
}

/// `source` as it is, which also executes `command` with each value on its way.
template <class T>
Rx::Observable<T> Do(const Rx::Observable<T>& source, Rx::ReactiveCommand<T>& command) {
    return Detail::Tap(source, [&command](const T& value) { command.Execute(value); });
}

/// Only the values that are set: pointers, handles, optionals.
template <class T>
Rx::Observable<T> WhereNotNull(const Rx::Observable<T>& source) {
    return source.NotNull();
}

/// Only the values that are not set.
template <class T>
Rx::Observable<T> WhereNull(const Rx::Observable<T>& source) {
    return source.Null();
}

}  // namespace Mitosa::Tools::ReactiveStreamExtensions
