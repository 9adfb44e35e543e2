// Something the user or the game can ask for: a button press, "open the menu".
#pragma once

#include <utility>

#include "foundation/rx/observable.h"
#include "foundation/rx/observer_list.h"
#include "foundation/rx/reactive_property.h"

namespace Mitosa::Rx {

/// Executing the command delivers its argument to every subscriber, while `CanExecute` is true; otherwise nothing
/// happens. A new subscriber gets nothing at once: a command has no current value. `ReactiveCommand<>` carries no
/// argument: `Model->Menu.Subscribe([this] { ExitToMenu(); })`, `Model->Menu.Execute()`. Disposing it completes
/// its subscribers and stops it for good.
template <class T = Unit>
class ReactiveCommand final : public Observable<T> {
public:
    ReactiveCommand()
        : Observable<T>([this](Observer<T> observer) { return _observers.Subscribe(std::move(observer)); }) {}
    ReactiveCommand(const ReactiveCommand&) = delete;
    ReactiveCommand& operator=(const ReactiveCommand&) = delete;

    /// Returns whether the command ran.
    bool Execute(T argument) {
        if (!CanExecute.Value() || _observers.IsCompleted()) return false;
        _observers.Invoke(std::move(argument));
        return true;
    }

    bool Execute()
        requires std::same_as<T, Unit>
    {
        return Execute(Unit{});
    }

    void Dispose() {
        _observers.Complete();
        CanExecute.SetValue(false);
    }

    ReactiveProperty<bool> CanExecute{true};

private:
    ObserverList<T> _observers;
};

}  // namespace Mitosa::Rx
