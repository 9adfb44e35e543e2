#include "foundation/rx/frame_callback.h"

#include "engine/base/frame_time.h"

namespace Mitosa::Rx {

void FrameCallback::Schedule() {
    if (!IsWaiting()) Restart();
}

void FrameCallback::Restart() {
    _due.reset();
    Begin(FrameScheduler::Current(), _step, _earliest);
}

void FrameCallback::ScheduleAt(double time, TimeKind kind) {
    _kind = kind;
    Begin(FrameScheduler::Current(), _step);
    _due = time;
}

double FrameCallback::Now(TimeKind kind) {
    const FrameTime& time = FrameTime::Current();
    return kind == TimeKind::Scaled ? time.Time : time.UnscaledTime;
}

bool FrameCallback::IsReady() {
    return !_due || Now(_kind) >= *_due;
}

}  // namespace Mitosa::Rx
