// The one shape of "something to release later": subscriptions, registrations and resources.
#pragma once

#include <memory>
#include <utility>

namespace Mitosa {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    /// Releases the resource. A second call does nothing.
    virtual void Dispose() = 0;
};

/// A shared reference to a disposable. Copies refer to the same one, and dropping every copy releases nothing: a
/// subscription ends when it is disposed, so an ignored result never unsubscribes by accident.
class DisposableHandle {
public:
    DisposableHandle() = default;
    explicit DisposableHandle(std::shared_ptr<IDisposable> target) : _target(std::move(target)) {}

    void Dispose() const {
        if (_target) _target->Dispose();
    }

    /// Hands the handle to a group (anything with `Add(DisposableHandle)`) and returns it.
    template <class Group>
    DisposableHandle AddTo(Group& group) const {
        group.Add(*this);
        return *this;
    }

    IDisposable* Get() const { return _target.get(); }
    explicit operator bool() const { return _target != nullptr; }
    bool operator==(const DisposableHandle& other) const { return _target == other._target; }

private:
    std::shared_ptr<IDisposable> _target;
};

/// A disposable that runs an action once.
template <class Action>
class ActionDisposable final : public IDisposable {
public:
    explicit ActionDisposable(Action action) : _action(std::move(action)) {}

    void Dispose() override {
        if (_disposed) return;
        _disposed = true;
        Action action = std::move(_action);
        action();
    }

    bool IsDisposed() const { return _disposed; }

private:
    Action _action;
    bool _disposed = false;
};

template <class Action>
DisposableHandle MakeDisposable(Action action) {
    return DisposableHandle(std::make_shared<ActionDisposable<Action>>(std::move(action)));
}

}  // namespace Mitosa
