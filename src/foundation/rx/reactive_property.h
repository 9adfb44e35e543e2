// A value that tells its subscribers when it changes.
#pragma once

#include <utility>

#include "foundation/rx/observable.h"
#include "foundation/rx/observer_list.h"

namespace Mitosa::Rx {

/// What readers of a property see: the value now, and a stream that starts with it and goes on with each change.
template <class T>
class IReadOnlyReactiveProperty : public Observable<T> {
public:
    virtual const T& Value() const = 0;

protected:
    using Observable<T>::Observable;
    ~IReadOnlyReactiveProperty() = default;
};

/// A subscriber gets the current value at once, then every change. Setting a value equal to the current one tells
/// nobody; `SetValueAndForceNotify` tells everyone anyway. A change allocates nothing. The property stays where it
/// is made: its subscriptions refer to it. Disposing it completes its subscribers; it keeps its value.
template <class T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initial)
        : IReadOnlyReactiveProperty<T>([this](Observer<T> observer) { return SubscribeObserver(std::move(observer)); }),
          _value(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const override { return _value; }

    void SetValue(T value) {
        if (_value == value) return;
        SetValueAndForceNotify(std::move(value));
    }

    void SetValueAndForceNotify(T value) {
        _value = std::move(value);
        _observers.Invoke(_value);
    }

    ReactiveProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    /// Feeds the property from another stream: `source.Subscribe(property.AsObserver())`.
    Observer<T> AsObserver() {
        return Observer<T>{[this](const T& value) { SetValue(value); }, {}, {}};
    }

    bool HasObservers() const { return !_observers.IsEmpty(); }
    void Dispose() { _observers.Complete(); }

private:
    DisposableHandle SubscribeObserver(Observer<T> observer) const {
        return _observers.Subscribe(std::move(observer), true, _value);
    }

    T _value;
    mutable ObserverList<T> _observers;
};

}  // namespace Mitosa::Rx
