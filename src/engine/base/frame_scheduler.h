// Where coroutines wait for the frame loop: frames, times and conditions, and work handed in from other threads.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

namespace Mitosa {

/// The steps of a frame at which waiting coroutines can resume, in the order the loop runs them.
enum class FrameStep : std::uint8_t { FixedUpdate, BeforeUpdate, Update, LateUpdate, EndOfFrame };

class FrameScheduler;

/// The earliest frame in which a wait can end.
enum class WaitFor : std::uint8_t { NextFrame, ThisFrame };

/// Something a coroutine waits for at a frame step. It is ready at the earliest in the frame after the one in which
/// it began to wait, so a wait that starts again from its own resumption never ends the frame. A wait that asks for
/// `WaitFor::ThisFrame` is ready at the next run of its step, which may be later in the same frame. Unregisters itself
/// when it dies, which is what happens to the waits of a coroutine that is destroyed.
class FrameWait {
public:
    FrameWait() = default;
    FrameWait(const FrameWait&) = delete;
    FrameWait& operator=(const FrameWait&) = delete;
    virtual ~FrameWait();

    bool IsWaiting() const { return _scheduler != nullptr; }

protected:
    /// Starts waiting at `step`; `Resume` is called once it is ready.
    void Begin(FrameScheduler& scheduler, FrameStep step, WaitFor earliest = WaitFor::NextFrame);
    void Cancel();

    virtual bool IsReady() = 0;
    virtual void Resume() = 0;

private:
    friend class FrameScheduler;
    FrameScheduler* _scheduler = nullptr;
    FrameStep _step = FrameStep::Update;
    std::size_t _index = 0;
    std::int64_t _frame = 0;
};

/// One per engine, made before anything that can wait and ended after it. Main thread only, except `Post`.
class FrameScheduler {
public:
    FrameScheduler();
    ~FrameScheduler();
    FrameScheduler(const FrameScheduler&) = delete;
    FrameScheduler& operator=(const FrameScheduler&) = delete;

    static FrameScheduler& Current();

    /// Resumes what is ready at `step`. At `Update` it first runs the work posted from other threads, then the
    /// frame and time waits; the loop calls it once per step, and for `FixedUpdate` once per fixed step.
    void Run(FrameStep step);

    /// Runs `action` on the main thread at the next `Update` step. Callable from any thread.
    void Post(std::function<void()> action);
    /// How much posted work waits for the next `Update`: a caller on the virtual clock can see that another
    /// thread's result is in before it steps. Callable from any thread.
    std::size_t PostedCount();

    /// The frame that the loop is in, as the waits count frames.
    std::int64_t Frame() const;

    /// How many waits are registered: idle costs show up here.
    std::size_t WaitCount() const;

    /// Takes a suspended coroutine frame that nobody owns any more: it is destroyed at the next step.
    void DestroyLater(std::coroutine_handle<> frame);
    /// Coroutines that run on with no owner; the scheduler destroys what is left of them when it ends.
    void Adopt(std::coroutine_handle<> frame);
    void Release(std::coroutine_handle<> frame);

private:
    friend class FrameWait;
    void Add(FrameWait& wait);
    void Remove(FrameWait& wait);
    void Compact(std::vector<FrameWait*>& list);
    void DestroyAbandoned();
    void RunPosted();

    static constexpr std::size_t StepCount = 5;
    std::vector<FrameWait*> _waits[StepCount];
    /// The step being run, if any: a wait that begins during the run of its own step waits for the next one.
    std::optional<FrameStep> _running;
    std::size_t _removed[StepCount] = {};
    std::vector<std::coroutine_handle<>> _abandoned;
    std::unordered_set<void*> _adopted;
    std::mutex _postedLock;
    std::vector<std::function<void()>> _posted;
    std::vector<std::function<void()>> _postedRunning;
};

}  // namespace Mitosa
