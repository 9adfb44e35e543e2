// Millisecond clocks of the toolkit, advanced by steps of their own in the engine's frame.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Mitosa::Tools {

/// One set per engine. `RegisterCoreTimers` puts `TimerUpdate` just before the script update and `TimerFixedUpdate`
/// just before the script fixed update; the clocks read the engine's clock, so they follow a virtual one too.
class TimeTools {
public:
    /// Applies to `DoubleTimeS`, `DoubleTimeS_Scaled` and `StaticRealTime`, not to `FixedDoubleTimeS`.
    static constexpr double kOffsetS = 5'000'000'000.0;
    static constexpr const char* kUpdateCall = "TimeTools.UpdateCall";
    static constexpr const char* kFixedUpdateCall = "TimeTools.FixedUpdateCall";

    static TimeTools& Current();

    std::int64_t InitialTimeMs = 0;
    std::int64_t PrevTimeMs = 0;
    std::int64_t LongTimeMs = 0;
    std::int64_t LongTimeS = 0;
    double DoubleTimeS = kOffsetS;
    std::int64_t DeltaTimeMs = 0;
    std::int64_t LongTimeMs_Scaled = 0;
    std::int64_t LongTimeS_Scaled = 0;
    double DoubleTimeS_Scaled = kOffsetS;
    std::int64_t TimeTicks = 0;
    std::int64_t FixedTimeMs = 0;
    std::int64_t FixedTimeS = 0;
    double FixedDoubleTimeS = 0;
    std::int64_t FixedTicks = 0;

    /// Once per engine, at start-up; a second call does nothing.
    static void RegisterCoreTimers();
    static void TimerUpdate();
    static void TimerFixedUpdate();
    /// Milliseconds of the engine's clock.
    static std::int64_t GetUptimeInMS();
    /// Seconds since registration plus the offset, read now: it moves between frames on the real clock.
    static double StaticRealTime();

private:
    bool _registered = false;
};

/// The callbacks the clocks run at each step, from the last added to the first. Nothing in the game adds to them.
struct TimeEvent {
    static std::vector<std::function<void()>>& UpdateEvents();
};
struct FixedTimeEvent {
    static std::vector<std::function<void()>>& UpdateEvents();
};
struct PhasedTimeEvent {
    static std::vector<std::function<void()>>& UpdateEvents();
};

}  // namespace Mitosa::Tools
