// What a coroutine can wait for in the frame loop: `co_await NextFrame()`, `co_await Delay(2)`, ...
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

#include "engine/base/cancellation.h"
#include "engine/base/frame_scheduler.h"

namespace Mitosa {

/// Which clock a delay counts on: scaled time stops while the game is paused, unscaled time does not.
enum class TimeKind : std::uint8_t { Scaled, Unscaled };

/// The shared shape of the frame waits: cancellable by a token, which throws `OperationCanceled` into the waiter.
class FrameAwaiter : public FrameWait {
public:
    FrameAwaiter(FrameStep step, CancellationToken token, WaitFor earliest = WaitFor::NextFrame)
        : _step(step), _earliest(earliest), _token(std::move(token)) {}
    ~FrameAwaiter() override { _registration.Dispose(); }

    bool await_ready();
    void await_suspend(std::coroutine_handle<> waiter);
    void await_resume();

protected:
    /// True when the wait is over before it begins.
    virtual bool IsDone() { return false; }
    /// Asked once a frame from the next frame on; what it throws ends the wait and reaches the waiter.
    virtual bool Check() { return true; }

private:
    bool IsReady() final;
    void Resume() final;

    FrameStep _step;
    WaitFor _earliest;
    CancellationToken _token;
    DisposableHandle _registration;
    std::coroutine_handle<> _waiter;
    std::exception_ptr _error;
};

/// Waits until `frames` frames have begun after this one, then resumes at `step`.
class FramesAwaiter final : public FrameAwaiter {
public:
    FramesAwaiter(int frames, FrameStep step, CancellationToken token);

protected:
    bool IsDone() override { return _frames <= 0; }
    bool Check() override;

private:
    int _frames;
    std::int64_t _endFrame;
};

/// Waits until the clock has moved on by `seconds`, at the earliest in the next frame.
class DelayAwaiter final : public FrameAwaiter {
public:
    DelayAwaiter(double seconds, TimeKind kind, FrameStep step, CancellationToken token);

protected:
    bool Check() override;

private:
    TimeKind _kind;
    double _end;
};

/// Waits while a condition holds, testing it at once and then once a frame.
class ConditionAwaiter final : public FrameAwaiter {
public:
    ConditionAwaiter(std::function<bool()> keepWaiting, FrameStep step, CancellationToken token)
        : FrameAwaiter(step, std::move(token)), _keepWaiting(std::move(keepWaiting)) {}

protected:
    bool IsDone() override { return !_keepWaiting(); }
    bool Check() override { return !_keepWaiting(); }

private:
    std::function<bool()> _keepWaiting;
};

inline FramesAwaiter NextFrame(FrameStep step = FrameStep::Update, CancellationToken token = {}) {
    return FramesAwaiter(1, step, std::move(token));
}

inline FramesAwaiter WaitFrames(int frames, FrameStep step = FrameStep::Update, CancellationToken token = {}) {
    return FramesAwaiter(frames, step, std::move(token));
}

/// Waits for the next run of `step`: later in this frame when the frame has not reached it yet.
inline FrameAwaiter NextStep(FrameStep step, CancellationToken token = {}) {
    return FrameAwaiter(step, std::move(token), WaitFor::ThisFrame);
}

inline DelayAwaiter Delay(double seconds, CancellationToken token = {}, TimeKind kind = TimeKind::Scaled) {
    return DelayAwaiter(seconds, kind, FrameStep::Update, std::move(token));
}

inline DelayAwaiter DelayRealtime(double seconds, CancellationToken token = {}) {
    return DelayAwaiter(seconds, TimeKind::Unscaled, FrameStep::Update, std::move(token));
}

inline ConditionAwaiter WaitWhile(std::function<bool()> condition, CancellationToken token = {},
                                  FrameStep step = FrameStep::Update) {
    return ConditionAwaiter(std::move(condition), step, std::move(token));
}

inline ConditionAwaiter WaitUntil(std::function<bool()> condition, CancellationToken token = {},
                                  FrameStep step = FrameStep::Update) {
    return ConditionAwaiter([condition = std::move(condition)] { return !condition(); }, step, std::move(token));
}

}  // namespace Mitosa
