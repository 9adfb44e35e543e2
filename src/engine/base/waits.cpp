/*
 * Carries a coroutine through a frame wait: await_ready may skip suspension, await_suspend hands
 * the wait to the scheduler, and await_resume reports the outcome. Exceptions from the conditions
 * are stored in _error until await_resume, so they surface in the waiting coroutine.
 */
#include "engine/base/waits.h"

#include "engine/base/frame_time.h"

namespace Mitosa {

bool FrameAwaiter::await_ready() {
    // Skipping suspension is enough, as await_resume then throws the cancellation.
    if (_token.IsCancellationRequested()) return true;
    try {
        return IsDone();
    } catch (...) {
        _error = std::current_exception();
        return true;
    }
}

void FrameAwaiter::await_suspend(std::coroutine_handle<> waiter) {
    _waiter = waiter;
    Begin(FrameScheduler::Current(), _step, _earliest);
    if (_token.CanBeCanceled()) {
        _registration = _token.Register([this] {
            Cancel();
            Resume();
        });
    }
}

void FrameAwaiter::await_resume() {
    _registration.Dispose();
    // A stored error takes precedence over a cancellation.
    if (_error) std::rethrow_exception(_error);
    _token.ThrowIfCancellationRequested();
}

bool FrameAwaiter::IsReady() {
    try {
        return Check();
    } catch (...) {
        _error = std::current_exception();
        return true;
    }
}

void FrameAwaiter::Resume() {
    // The handle is emptied before resuming, so a second call does nothing; the resumed coroutine
    // may also destroy this awaiter.
    if (const auto waiter = std::exchange(_waiter, {})) waiter.resume();
}

FramesAwaiter::FramesAwaiter(int frames, FrameStep step, CancellationToken token)
    : FrameAwaiter(step, std::move(token)), _frames(frames), _endFrame(FrameTime::Current().FrameCount + frames) {}

bool FramesAwaiter::Check() {
    return FrameTime::Current().FrameCount >= _endFrame;
}

DelayAwaiter::DelayAwaiter(double seconds, TimeKind kind, FrameStep step, CancellationToken token)
    : FrameAwaiter(step, std::move(token)), _kind(kind) {
    const FrameTime& time = FrameTime::Current();
    // The end is fixed at construction, so time passing before the co_await counts towards the
    // delay.
    _end = (kind == TimeKind::Scaled ? time.Time : time.UnscaledTime) + seconds;
}

bool DelayAwaiter::Check() {
    // Clock readings are sums of frame lengths; a delay of whole frames must not miss by a rounding error.
    constexpr double tolerance = 1e-9;
    const FrameTime& time = FrameTime::Current();
    return (_kind == TimeKind::Scaled ? time.Time : time.UnscaledTime) >= _end - tolerance;
}

}  // namespace Mitosa
