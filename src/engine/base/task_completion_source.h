// A result that code completes by hand and any number of coroutines await.
#pragma once

#include <algorithm>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/base/cancellation.h"
#include "engine/base/task.h"

namespace Mitosa {

/// Copies share one result. Completing it resumes every waiter at once, in the order they began to wait; each gets
/// its own copy of the value. Awaiting a completed source continues at once. A waiter that is destroyed first is
/// simply left out.
template <class T = void>
class TaskCompletionSource {
    using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;

public:
    struct Awaiter;

private:
    struct State {
        bool Done = false;
        std::optional<Stored> Value;
        std::exception_ptr Error;
        std::vector<Awaiter*> Waiters;
    };

public:
    bool IsCompleted() const { return _state->Done; }

    template <class... U>
    bool TrySetResult(U&&... value) {
        if (_state->Done) return false;
        if constexpr (std::is_void_v<T>) {
            _state->Value.emplace(true);
        } else {
            _state->Value.emplace(std::forward<U>(value)...);
        }
        Complete();
        return true;
    }
    template <class... U>
    void SetResult(U&&... value) {
        TrySetResult(std::forward<U>(value)...);
    }
    bool TrySetException(std::exception_ptr error) {
        if (_state->Done) return false;
        _state->Error = std::move(error);
        Complete();
        return true;
    }
    bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceled())); }

    struct Awaiter {
        std::shared_ptr<State> Shared;
        std::coroutine_handle<> Waiter;

        explicit Awaiter(std::shared_ptr<State> state) : Shared(std::move(state)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() {
            auto& waiters = Shared->Waiters;
            waiters.erase(std::remove(waiters.begin(), waiters.end(), this), waiters.end());
        }

        bool await_ready() const noexcept { return Shared->Done; }
        void await_suspend(std::coroutine_handle<> waiter) {
            Waiter = waiter;
            Shared->Waiters.push_back(this);
        }
        T await_resume() const {
            if (Shared->Error) std::rethrow_exception(Shared->Error);
            if constexpr (!std::is_void_v<T>) return *Shared->Value;
        }
    };

    Awaiter operator co_await() const { return Awaiter(_state); }

    /// The result as a task of its own, for code that wants to own a task.
    Task<T> AsTask() const { return Await(*this); }

private:
    static Task<T> Await(TaskCompletionSource source) { co_return co_await source; }

    void Complete() {
        const std::shared_ptr<State> state = _state;
        state->Done = true;
        // A resumed waiter may destroy others, which then leave the list themselves.
        while (!state->Waiters.empty()) {
            Awaiter* next = state->Waiters.front();
            state->Waiters.erase(state->Waiters.begin());
            next->Waiter.resume();
        }
    }

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace Mitosa
