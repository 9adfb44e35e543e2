// Streams that the frame loop drives: every update, one-shot and periodic timers.
#pragma once

#include <cstdint>

#include "engine/base/waits.h"
#include "foundation/rx/observable.h"

namespace Mitosa::Rx {

/// The frame count, at the update step of every frame from the next one on.
Observable<std::int64_t> EveryUpdate();

/// 0 once `seconds` have passed on the clock of `kind` (at the earliest in the next frame), then completion.
Observable<std::int64_t> Timer(double seconds, TimeKind kind = TimeKind::Scaled);

/// 0, 1, 2, ... every `period` seconds; the first at once with `firstAtOnce`, else after a period. At most one tick
/// a frame: a frame longer than a period skips the ticks it missed rather than delivering them in a burst.
Observable<std::int64_t> Interval(double period, bool firstAtOnce, TimeKind kind = TimeKind::Scaled);

}  // namespace Mitosa::Rx
