/*
 * Checks coroutine tasks: when they start and resume, what destroys them, and where their failures
 * go. The tests step time by hand with Frame(), which moves tasks that wait on frames or delays,
 * while a task waiting on a TaskCompletionSource resumes inside the call that completes it.
 * Several coroutines write to a log or counter by reference, so those locals have to outlive the
 * tasks. Tracker's entry in the log marks the moment a coroutine's frame is destroyed.
 */
#include "engine/base/task.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/frame_time.h"
#include "engine/base/log_failure.h"
#include "engine/base/services.h"
#include "engine/base/task_completion_source.h"
#include "engine/base/thread_pool.h"
#include "engine/base/waits.h"
#include "support/allocations.h"
#include "support/hand_frames.h"
#include "support/log_watch.h"

namespace Mitosa {
namespace {

using Tasks = Testing::HandFrames;

struct Tracker {
    explicit Tracker(std::vector<std::string>& log) : Log(log) {}
    ~Tracker() { Log.push_back("destroyed"); }
    std::vector<std::string>& Log;
};

Task<int> Twice(TaskCompletionSource<int> source) {
    const int value = co_await source;
    co_return value * 2;
}

Task<int> AddOne(TaskCompletionSource<int> source) {
    // With 20 in the source, Twice returns 40 and this returns 41, all inside SetResult.
    co_return co_await Twice(source) + 1;
}

TEST_F(Tasks, AChainRunsEagerlyAndCompletingResumesItAtOnce) {
    TaskCompletionSource<int> source;
    Task<int> task = AddOne(source);
    EXPECT_FALSE(task.IsCompleted());
    source.SetResult(20);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 41);

    // A finished source continues at once, any number of times.
    Task<int> again = Twice(source);
    EXPECT_EQ(again.Result(), 40);
}

// Waits first for a frame and then on a source, so a test can drop it in either state: the log
// then reads "destroyed", or "frame" and "destroyed".
Task<> WaitForever(std::vector<std::string>& log, TaskCompletionSource<> never) {
    Tracker tracker(log);
    co_await NextFrame();
    log.push_back("frame");
    co_await never;
    log.push_back("never");
}

TEST_F(Tasks, DestroyingATaskDestroysItsFrameWhereverItWaits) {
    std::vector<std::string> log;
    TaskCompletionSource<> never;
    {
        Task<> waitingForFrame = WaitForever(log, never);
        EXPECT_EQ(_scheduler.WaitCount(), 1u);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
    EXPECT_EQ(_scheduler.WaitCount(), 0u);

    log.clear();
    {
        Task<> waitingForSource = WaitForever(log, never);
        Frame();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "destroyed"}));
    // Completing the source after the task is gone must not resume the destroyed frame.
    never.SetResult();
    EXPECT_EQ(log.size(), 2u);
}

Task<> CountFrames(int& frames) {
    for (;;) {
        co_await NextFrame();
        ++frames;
    }
}

Task<> CountBeforeUpdate(int& frames) {
    for (;;) {
        // Even a zero delay waits for a frame; if it did not suspend, this loop would never give
        // control back.
        co_await Delay(0);
        ++frames;
    }
}

TEST_F(Tasks, AWaitThatStartsAgainFromItsResumptionWaitsForTheNextFrameWithoutAllocating) {
    int frames = 0;
    int delays = 0;
    Task<> counter = CountFrames(frames);
    Task<> delayed = CountBeforeUpdate(delays);
    // One frame runs uncounted, so allocations made on first use stay out of the measurement. With
    // the ten below it makes the expected 11.
    Frame();
    {
        Testing::AllocationCounter allocations;
        Frame(10);
        EXPECT_EQ(allocations.Count(), 0u);
    }
    EXPECT_EQ(frames, 11);
    EXPECT_EQ(delays, 11);
}

Task<std::string> Sleep(double seconds, CancellationToken token, TimeKind kind) {
    try {
        co_await Delay(seconds, token, kind);
        co_return "woke";
    } catch (const OperationCanceled&) {
    }
    // Reached after the catch, so a cancellation becomes an ordinary result instead of a fault.
    co_return "canceled";
}

TEST_F(Tasks, DelaysCountTheirClockAndStopAtOnceOnCancel) {
    // At half speed the scaled delay needs twice as many frames: the unscaled one is done after
    // five, the scaled one after ten.
    FrameTime::Current().TimeScale = 0.5;
    Task<std::string> scaled = Sleep(0.5, {}, TimeKind::Scaled);
    Task<std::string> unscaled = Sleep(0.5, {}, TimeKind::Unscaled);
    Frame(5);
    EXPECT_TRUE(unscaled.IsCompleted());
    EXPECT_FALSE(scaled.IsCompleted());
    Frame(5);
    EXPECT_EQ(scaled.Result(), "woke");

    CancellationSource cancel;
    Task<std::string> canceled = Sleep(100, cancel.Token(), TimeKind::Scaled);
    cancel.Cancel();
    // No frame has run since Cancel, so the task was resumed inside that call.
    ASSERT_TRUE(canceled.IsCompleted());
    EXPECT_EQ(canceled.Result(), "canceled");
    EXPECT_EQ(_scheduler.WaitCount(), 0u);
}

Task<> Fail(TaskCompletionSource<> source) {
    co_await source;
    throw std::runtime_error("detached failure");
}

TEST_F(Tasks, ADetachedTaskLogsWhatItThrowsAndEndsWithTheEngine) {
    Testing::ExpectLog("detached failure");
    TaskCompletionSource<> source;
    FireAndForget(Fail(source));
    source.SetResult();

    std::vector<std::string> log;
    TaskCompletionSource<> never;
    FireAndForget(WaitForever(log, never));
    Frame();
    // The engine ends here, while log still exists, because the detached task's Tracker writes to
    // it as it is destroyed.
    _engine.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "destroyed"}));
}

Task<> Await(TaskCompletionSource<> source) {
    co_await source;
}

TEST_F(Tasks, AKeptTaskThatLogsItsFailureLogsItWhenItFailsAndEndsNormally) {
    Testing::ExpectLog("kept failure");
    TaskCompletionSource<> failing;
    Task<> kept = LogFailure(Await(failing));
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("kept failure")));
    EXPECT_EQ(Testing::CountLogged("kept failure"), 1) << "logged as it fails, not when it is dropped";
    EXPECT_TRUE(kept.IsCompleted());
    EXPECT_FALSE(kept.IsFaulted());

    TaskCompletionSource<> canceled;
    Task<> quiet = LogFailure(Await(canceled));
    // Cancellation completes the wrapper too but does not count as a failure, so nothing is
    // logged.
    canceled.TrySetCanceled();
    EXPECT_TRUE(quiet.IsCompleted());
    EXPECT_EQ(Testing::CountLogged("canceled"), 0);

    std::vector<std::string> log;
    TaskCompletionSource<> never;
    {
        Task<> dropped = LogFailure(WaitForever(log, never));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
}

struct SelfOwner {
    Task<> Running;
};

Task<> DropMyself(SelfOwner& owner, std::vector<std::string>& log) {
    Tracker tracker(log);
    // The first wait lets the caller store the task in owner.Running before Reset drops it. At
    // that point the coroutine is still executing, so its frame cannot be destroyed until it
    // suspends again.
    co_await NextFrame();
    owner.Running.Reset();
    log.push_back("still running");
    co_await NextFrame();
    log.push_back("never");
}

TEST_F(Tasks, ATaskDroppedByItsOwnCodeStopsAtItsNextWait) {
    std::vector<std::string> log;
    SelfOwner owner;
    owner.Running = DropMyself(owner, log);
    Frame(2);
    EXPECT_EQ(log, (std::vector<std::string>{"still running", "destroyed"}));
}

Task<> FailAfter(int frames) {
    co_await WaitFrames(frames);
    throw std::runtime_error("late failure");
}

TEST_F(Tasks, WhenAllWaitsForEveryTaskAndRethrowsTheFirstFailure) {
    int frames = 0;
    std::vector<Task<>> all;
    all.push_back(FailAfter(1));
    // The counter is a parameter because parameters are kept in the coroutine's frame; a capture
    // would live in the temporary lambda and dangle after the first wait.
    all.push_back([](int& counted) -> Task<> {
        co_await WaitFrames(3);
        counted = 3;
    }(frames));
    Task<> both = WhenAll(std::move(all));
    // The failure comes in frame 1, but the other task runs until frame 3, so after two frames the
    // whole is still pending.
    Frame(2);
    EXPECT_FALSE(both.IsCompleted());
    Frame();
    ASSERT_TRUE(both.IsFaulted());
    EXPECT_EQ(frames, 3);
    EXPECT_THROW(both.Result(), std::runtime_error);
}

Task<std::thread::id> OffTheMainThread() {
    co_return co_await RunOnThreadPool([] { return std::this_thread::get_id(); });
}

TEST_F(Tasks, PoolWorkResumesOnTheMainThreadInAFrame) {
    Task<std::thread::id> task = OffTheMainThread();
    // The pool finishes at no fixed frame, so frames are run until it does; the deadline turns a
    // hang into a failure.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::yield();
    }
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_NE(task.Result(), std::this_thread::get_id());
}

}  // namespace
}  // namespace Mitosa
