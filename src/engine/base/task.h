// The engine's coroutine: `Task<T>`, which runs on the main thread and ends with its owner.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/cancellation.h"
#include "engine/base/frame_scheduler.h"
#include "engine/base/log.h"
#include "engine/base/services.h"

namespace Mitosa {

template <class T = void>
class Task;

namespace Detail {

template <class A>
concept HasMemberCoAwait = requires(A&& awaitable) { std::forward<A>(awaitable).operator co_await(); };

/// Calls an awaiter's `await_suspend`, whatever it returns, as a handle to run next.
template <class Awaiter>
std::coroutine_handle<> SuspendInto(Awaiter& awaiter, std::coroutine_handle<> self) {
    using Result = decltype(awaiter.await_suspend(self));
    if constexpr (std::is_void_v<Result>) {
        awaiter.await_suspend(self);
        return std::noop_coroutine();
    } else if constexpr (std::is_same_v<Result, bool>) {
        return awaiter.await_suspend(self) ? std::noop_coroutine() : self;
    } else {
        return awaiter.await_suspend(self);
    }
}

void ReportUnobserved(const std::exception_ptr& error) noexcept;

struct PromiseBase {
    std::coroutine_handle<> Continuation;
    std::exception_ptr Error;
    /// True while the coroutine's own code is on the stack: it cannot be destroyed then.
    bool Running = true;
    /// The owner let go while the coroutine was running; it stops at its next suspension.
    bool Orphaned = false;
    bool Detached = false;
    bool Observed = false;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { Error = std::current_exception(); }

    /// Every co_await passes through here, so that an orphaned coroutine stops at its next suspension and the
    /// promise always knows whether its code is running.
    template <class Inner>
    struct Guarded {
        Inner Awaiter;
        PromiseBase* Promise;

        bool await_ready() { return !Promise->Orphaned && Awaiter.await_ready(); }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) {
            if (Promise->Orphaned) {
                FrameScheduler::Current().DestroyLater(self);
                return std::noop_coroutine();
            }
            Promise->Running = false;
            return SuspendInto(Awaiter, self);
        }
        decltype(auto) await_resume() {
            Promise->Running = true;
            return Awaiter.await_resume();
        }
    };

    template <class A>
    auto await_transform(A&& awaitable) {
        if constexpr (HasMemberCoAwait<A>) {
            using Awaiter = decltype(std::forward<A>(awaitable).operator co_await());
            return Guarded<Awaiter>{std::forward<A>(awaitable).operator co_await(), this};
        } else {
            // Awaiters live in the co_await expression until it ends, so a reference is enough.
            return Guarded<std::remove_reference_t<A>&>{awaitable, this};
        }
    }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> self) noexcept {
            PromiseBase& promise = self.promise();
            promise.Running = false;
            if (promise.Orphaned || promise.Detached) {
                if (promise.Error) ReportUnobserved(promise.Error);
                if (promise.Detached) {
                    if (auto* scheduler = Services::Find<FrameScheduler>()) scheduler->Release(self);
                }
                self.destroy();
                return std::noop_coroutine();
            }
            if (promise.Continuation) return std::exchange(promise.Continuation, {});
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> Value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& value) {
        Value.emplace(std::forward<U>(value));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

}  // namespace Detail

/// A coroutine that starts at once and runs until its first wait before the call returns. It has one owner: when the
/// `Task` is destroyed, the coroutine is destroyed with it, wherever it waits, and its waits unregister. A task
/// that is destroyed while its own code runs stops at its next wait. Awaiting a finished task continues at once;
/// a task that finishes resumes its awaiter at once. An exception nobody observed is logged when the task ends.
template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsCompleted() const { return _handle && _handle.done(); }
    bool IsFaulted() const { return IsCompleted() && _handle.promise().Error; }
    bool IsCanceled() const;

    /// The result of a finished task; rethrows its exception.
    decltype(auto) Result() {
        if (!IsCompleted()) throw std::logic_error("The task has not finished");
        auto& promise = _handle.promise();
        promise.Observed = true;
        if (promise.Error) std::rethrow_exception(promise.Error);
        if constexpr (!std::is_void_v<T>) return (*promise.Value);
    }

    /// Lets the coroutine run on with no owner. It ends by itself, or when the engine stops; what it throws is logged.
    void Detach() && {
        if (!_handle) return;
        const Handle handle = std::exchange(_handle, {});
        if (handle.done()) {
            if (handle.promise().Error) Detail::ReportUnobserved(handle.promise().Error);
            handle.destroy();
            return;
        }
        handle.promise().Detached = true;
        FrameScheduler::Current().Adopt(handle);
    }

    /// Stops the coroutine now: it is destroyed where it waits.
    void Reset() {
        if (!_handle) return;
        const Handle handle = std::exchange(_handle, {});
        auto& promise = handle.promise();
        if (promise.Running && !handle.done()) {
            promise.Orphaned = true;
            promise.Continuation = {};
            return;
        }
        if (handle.done() && promise.Error && !promise.Observed) Detail::ReportUnobserved(promise.Error);
        handle.destroy();
    }

    struct Awaiter {
        Task Owned;
        bool await_ready() const noexcept { return Owned._handle.done(); }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept {
            Owned._handle.promise().Continuation = awaiting;
        }
        decltype(auto) await_resume() {
            if constexpr (std::is_void_v<T>) {
                Owned.Result();
            } else {
                return T(std::move(Owned.Result()));
            }
        }
    };

    /// A task is awaited by its owner, which hands it over: `co_await std::move(task)`.
    Awaiter operator co_await() && noexcept { return Awaiter{std::move(*this)}; }

private:
    Handle _handle;
};

namespace Detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
bool IsCancellation(const std::exception_ptr& error) noexcept;
}  // namespace Detail

template <class T>
bool Task<T>::IsCanceled() const {
    return IsCompleted() && Detail::IsCancellation(_handle.promise().Error);
}

/// Runs a task to its end with nobody awaiting it.
template <class T>
void FireAndForget(Task<T> task) {
    std::move(task).Detach();
}

inline Task<> CompletedTask() {
    co_return;
}

template <class T>
Task<T> FromResult(T value) {
    co_return value;
}

/// Ends when every task has ended; rethrows the first exception after that.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class... T>
Task<> WhenAll(Task<T>... tasks) {
    std::vector<Task<>> all;
    (all.push_back([](Task<T> task) -> Task<> { co_await std::move(task); }(std::move(tasks))), ...);
    co_await WhenAll(std::move(all));
}

}  // namespace Mitosa
