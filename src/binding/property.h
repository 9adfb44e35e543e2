// The observable value of a view model, which binding components find by the name of the field that holds it.
#pragma once

#include <any>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "binding/value_traits.h"
#include "engine/base/disposable.h"
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/base/reflection.h"
#include "foundation/rx/observable.h"
#include "foundation/rx/observer_list.h"

namespace Mitosa::Binding::Base {

/// What values, commands and lists share. The change handlers are the binding components' road: they take no
/// argument, run before the observers of a value, and end when their handle is disposed.
class IProperty {
public:
    IProperty() = default;
    IProperty(const IProperty&) = delete;
    IProperty& operator=(const IProperty&) = delete;
    virtual ~IProperty() = default;

    /// Runs `handler` after each change, until the handle is disposed. Nothing is called at once.
    virtual DisposableHandle SubscribeOnValueChanged(std::function<void()> handler) = 0;
    virtual Text ToString() const = 0;
    /// The current value as a plain object: a copy of a value, the object itself for a list or a command.
    virtual std::any ToObject() const = 0;
    virtual bool IsEmpty() const = 0;

    REFLECT_INTERFACE(IProperty)
};

/// Marks commands, whose value bindings do not show when they bind.
class ICommand {
public:
    virtual ~ICommand() = default;
};

/// Holds a `T` and tells of each change: first the change handlers, in the order they were added, then the
/// observers, in subscription order. The value is stored before either runs, and a handler that sets the value
/// again finishes its own round of notices before the outer one goes on. A new observer gets the current value at
/// once. A change allocates nothing when nobody observes through `Subscribe`; observers get a copy of the value. A
/// throwing observer is logged and dropped; a throwing change handler is logged and the others still run. The
/// property stays where it is made (its subscriptions refer to it) and may die before its subscriptions.
template <class T>
class Property : public IProperty, public Rx::Observable<T> {
public:
    using ValueType = T;

    explicit Property(T startValue = T{}, std::string formatString = {})
        : Rx::Observable<T>([this](Rx::Observer<T> observer) { return SubscribeObserver(std::move(observer)); }),
          _formatString(std::move(formatString)),
          _value(std::move(startValue)) {}

    const T& Value() const { return GetValue(); }
    virtual const T& GetValue() const { return _value; }

    /// Stores and tells when the value differs by the default equality of `T`.
    virtual void SetValue(T value) {
        if (ValuesEqual(_value, value)) return;
        _value = std::move(value);
        ValueChanged();
    }

    /// Stores and tells, whether or not the value changed.
    void SetValueAndMarkDirty(T value) {
        _value = std::move(value);
        ValueChanged();
    }

    Property& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    DisposableHandle SubscribeOnValueChanged(std::function<void()> handler) override {
        return _onValueChanged.Subscribe(std::move(handler));
    }

    /// Feeds the property from another stream: a value sets it, an error is logged, completion changes nothing.
    Rx::Observer<T> AsObserver() {
        return Rx::Observer<T>{[this](const T& value) { OnNext(value); },
                               [this](std::exception_ptr error) { OnError(std::move(error)); },
                               {}};
    }
    void OnNext(const T& value) { SetValue(value); }
    void OnError(std::exception_ptr error) {
        try {
            std::rethrow_exception(std::move(error));
        } catch (const std::exception& exception) {
            Log::Error("{}", exception.what());
        } catch (...) {
            Log::Error("unknown error fed into a property");
        }
    }
    void OnCompleted() {}

    const std::string& FormatString() const { return _formatString; }
    void SetFormatString(std::string format) { _formatString = std::move(format); }

    /// The value's own text, or the format string with the value as `{0}`.
    Text ToString() const override {
        if (_formatString.empty()) return ValueText(GetValue());
        return Format(_formatString, ValueArg(GetValue()));
    }

    /// `arg` as it is, or wrapped in the format string.
    std::string GetFormattedString(std::string_view arg) const {
        if (_formatString.empty()) return std::string(arg);
        return Format(_formatString, FormatArg(arg));
    }

    std::any ToObject() const override { return GetValue(); }
    bool IsEmpty() const override { return ValueIsEmpty(GetValue()); }

    bool HasObservers() const { return !_observers.IsEmpty(); }

protected:
    /// The one way every property reports a change.
    void ValueChanged() {
        _onValueChanged.Raise();
        if (!_observers.IsEmpty()) _observers.Invoke(GetValue());
    }

private:
    DisposableHandle SubscribeObserver(Rx::Observer<T> observer) {
        return _observers.Subscribe(std::move(observer), true, GetValue());
    }

    Event<> _onValueChanged;
    std::string _formatString;
    T _value;
    Rx::ObserverList<T> _observers;
};

}  // namespace Mitosa::Binding::Base
