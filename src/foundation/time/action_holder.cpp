/*
 * Compares a waiting callback's due time with real uptime or the current frame's game time, and
 * runs it so that an exception ends in the log, not in the caller.
 */
#include "foundation/time/action_holder.h"

#include "engine/base/clock.h"
#include "engine/base/frame_time.h"

namespace Mitosa::Tools {

bool BaseActionHolder::IsReady() const {
    const double now = _realtime ? Clock::Uptime() : FrameTime::Current().Time;
    return _timeToExecute <= now;
}

void ActionHolder::Call() {
    if (!_action) return;
    try {
        _action();
    } catch (...) {
        Prod::LogError("Exception in delayed func: " + DescribeException(std::current_exception()), *this);
    }
}

}  // namespace Mitosa::Tools
