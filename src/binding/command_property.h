// The event half of a view model: a press, a request to close, a signal. It stores nothing.
#pragma once

#include <any>
#include <functional>
#include <string>

#include "binding/property.h"
#include "foundation/rx/observable.h"
#include "foundation/rx/observer.h"
#include "foundation/rx/observer_list.h"

namespace Mitosa::Binding {

/// Raising it tells the change handlers, then the observers, of the argument; there is no equality test, and a
/// subscriber hears only what is raised while it is subscribed. A new observer gets nothing at once. It is empty
/// while nobody observes it through `Subscribe` (change handlers do not count). Raising allocates nothing.
template <class T = Rx::Unit>
class CommandProperty : public Base::IProperty, public Base::ICommand, public Rx::Observable<T> {
public:
    CommandProperty()
        : Rx::Observable<T>([this](Rx::Observer<T> observer) { return _observers.Subscribe(std::move(observer)); }) {}

    /// With the default argument: nothing, 0, the enumeration member numbered 0.
    void Invoke() { Invoke(T{}); }
    void Invoke(const T& value) {
        _onValueChanged.Raise();
        _observers.Invoke(value);
    }

    DisposableHandle SubscribeOnValueChanged(std::function<void()> handler) override {
        return _onValueChanged.Subscribe(std::move(handler));
    }
    /// A command has no text of its own: the name of its class.
    Base::Text ToString() const override { return std::string(ShortTypeName(FullTypeName<CommandProperty>())); }
    std::any ToObject() const override { return this; }
    bool IsEmpty() const override { return _observers.IsEmpty(); }

private:
    Event<> _onValueChanged;
    Rx::ObserverList<T> _observers;
};

using CommandIntProperty = CommandProperty<int>;

}  // namespace Mitosa::Binding
