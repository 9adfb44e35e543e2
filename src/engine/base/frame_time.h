// The frame loop's readings of time, written by the loop and read by everything that runs in a frame.
#pragma once

#include <cstdint>

namespace Mitosa {

/// One per engine. The frame loop owns the writing: it sets the deltas at the start of each frame and the fixed
/// values around each fixed step. Times are seconds since the engine started.
struct FrameTime {
    static constexpr double DefaultFixedDeltaTime = 0.02;

    /// Scaled time: stands still while `TimeScale` is 0.
    double Time = 0;
    double DeltaTime = 0;
    /// Time as the clock sees it, whatever the scale.
    double UnscaledTime = 0;
    double UnscaledDeltaTime = 0;
    /// Scaled time as of the last fixed step.
    double FixedTime = 0;
    double FixedDeltaTime = DefaultFixedDeltaTime;
    /// True while the fixed steps of a frame run.
    bool InFixedStep = false;
    double TimeScale = 1;
    /// Frames begun so far; the first frame is number 1.
    std::int64_t FrameCount = 0;

    /// The running engine's readings.
    static FrameTime& Current();
};

}  // namespace Mitosa
