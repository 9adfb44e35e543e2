/*
 * Runs queued jobs on a fixed set of threads that sleep until there is work or the pool stops.
 * Enqueue and the destructor change the queue and the stop flag under one lock, and Work reads
 * both under it.
 */
#include "engine/base/thread_pool.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/services.h"

namespace Mitosa {

namespace {
constexpr int MaxDefaultThreads = 4;
}

ThreadPool::ThreadPool(int threads) {
    threads = std::max(threads, 1);
    _threads.reserve(threads);
    for (int i = 0; i < threads; ++i) _threads.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
    {
        const std::lock_guard lock(_lock);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_all();
    // A std::thread destroyed while joinable terminates the program, so each one is joined here.
    for (auto& thread : _threads) thread.join();
}

ThreadPool& ThreadPool::Current() {
    return Services::Get<ThreadPool>();
}

int ThreadPool::DefaultThreadCount() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // An unknown core count is reported as 0 and gives 1 thread; 8 cores give 4.
    return std::clamp(cores - 1, 1, MaxDefaultThreads);
}

bool ThreadPool::Enqueue(std::function<void()> job) {
    {
        const std::lock_guard lock(_lock);
        if (_stopping) return false;
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
    return true;
}

void ThreadPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_lock);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        try {
            // Runs with the lock released, so other workers can take jobs meanwhile.
            job();
        } catch (...) {
            Log::Exception();
        }
    }
}

}  // namespace Mitosa
