// Asking work that is under way to stop.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/base/disposable.h"
#include "engine/base/event.h"

namespace Mitosa {

/// Thrown into an awaiting coroutine when its token is cancelled.
class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("The operation was canceled") {}
};

/// What a piece of work is handed to learn that it should stop. An empty token is never cancelled. Tokens share the
/// state of their source and stay valid after it is gone.
class CancellationToken {
public:
    CancellationToken() = default;

    bool IsCancellationRequested() const { return _state && _state->Cancelled; }
    bool CanBeCanceled() const { return _state != nullptr; }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }

    /// Calls `action` when the token is cancelled, or at once if it already is. Disposing the result unregisters.
    DisposableHandle Register(std::function<void()> action) const;

    static CancellationToken None() { return {}; }

private:
    friend class CancellationSource;
    struct State {
        bool Cancelled = false;
        Event<> Cancelling;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

/// Owns the cancelling. Dropping a source cancels nothing.
class CancellationSource {
public:
    CancellationSource() = default;

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->Cancelled; }

    /// Runs the registered actions at once, in order; a second call does nothing.
    void Cancel();

private:
    std::shared_ptr<CancellationToken::State> _state = std::make_shared<CancellationToken::State>();
};

}  // namespace Mitosa
