/*
 * Measures each wait from a running due time, so that small errors in waiting do not add up.
 */
#include "engine/desktop/frame_limiter.h"

#include <algorithm>

namespace Mitosa {

void FrameLimiter::SetRate(int framesPerSecond) {
    _period = 1.0 / (framesPerSecond > 0 ? framesPerSecond : kDefaultRate);
}

double FrameLimiter::TimeToWait(double now) {
    if (!_started) {
        _started = true;
        _due = now;
    }
    _due += _period;
    // At 60 a second, a due time 50 ms behind becomes now, and the wait is 0.
    if (_due < now - _period) _due = now;
    return std::max(0.0, _due - now);
}

}  // namespace Mitosa
