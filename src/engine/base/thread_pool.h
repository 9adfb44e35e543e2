// Work that runs off the main thread and hands its result back to it.
#pragma once

#include <condition_variable>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "engine/base/frame_scheduler.h"

namespace Mitosa {

/// A few worker threads owned by the engine. Jobs touch no model and no scene object; their results come back
/// through the frame scheduler. Ending the pool waits for the running jobs and drops the queued ones.
class ThreadPool {
public:
    explicit ThreadPool(int threads = DefaultThreadCount());
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    static ThreadPool& Current();
    static int DefaultThreadCount();

    /// False when the pool no longer takes work.
    bool Enqueue(std::function<void()> job);

private:
    void Work();

    std::mutex _lock;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

/// `co_await RunOnThreadPool(job)` runs `job` on the pool and resumes on the main thread, at the next `Update` step,
/// with its result or its exception. A waiter destroyed in between is not resumed.
template <class Job>
class ThreadPoolAwaiter {
    using Result = std::invoke_result_t<Job>;
    using Stored = std::conditional_t<std::is_void_v<Result>, bool, Result>;
    struct State {
        std::optional<Stored> Value;
        std::exception_ptr Error;
        std::coroutine_handle<> Waiter;
    };

public:
    explicit ThreadPoolAwaiter(Job job) : _job(std::move(job)) {}
    ThreadPoolAwaiter(const ThreadPoolAwaiter&) = delete;
    ThreadPoolAwaiter& operator=(const ThreadPoolAwaiter&) = delete;
    ~ThreadPoolAwaiter() { _state->Waiter = {}; }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> waiter) {
        _state->Waiter = waiter;
        FrameScheduler* scheduler = &FrameScheduler::Current();
        const bool queued = ThreadPool::Current().Enqueue([state = _state, job = std::move(_job), scheduler]() mutable {
            try {
                if constexpr (std::is_void_v<Result>) {
                    job();
                    state->Value.emplace(true);
                } else {
                    state->Value.emplace(job());
                }
            } catch (...) {
                state->Error = std::current_exception();
            }
            scheduler->Post([state] {
                if (const auto resumed = std::exchange(state->Waiter, {})) resumed.resume();
            });
        });
        if (queued) return true;
        _state->Waiter = {};
        _state->Error = std::make_exception_ptr(std::runtime_error("Could not queue thread pool job"));
        return false;
    }
    Result await_resume() {
        if (_state->Error) std::rethrow_exception(_state->Error);
        if constexpr (!std::is_void_v<Result>) return std::move(*_state->Value);
    }

private:
    Job _job;
    std::shared_ptr<State> _state = std::make_shared<State>();
};

template <class Job>
ThreadPoolAwaiter<Job> RunOnThreadPool(Job job) {
    return ThreadPoolAwaiter<Job>(std::move(job));
}

}  // namespace Mitosa
