// Elapsed time on a clock as a phase from 0 to 1: once, there and back, or in loops.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/base/enum.h"

namespace Mitosa::Tools {

enum class PhaseControllerWorkMode : std::int32_t { Once, OnceBack, Looped, LoopedBack };
REFLECT_ENUM(PhaseControllerWorkMode, Once, OnceBack, Looped, LoopedBack)

/// The clocks a controller can run on; the caller hands over the matching time source.
enum class PhaseControllerTimerMode : std::int32_t { RealTime, ScaledTime, UnscaledTime };
REFLECT_ENUM(PhaseControllerTimerMode, RealTime, ScaledTime, UnscaledTime)

/// Runs from construction (unless suspended) or from Play, until Reset or until a Once or OnceBack run is over;
/// looped modes never stop by themselves. The phase is computed when asked, so a controller costs nothing between
/// questions, and asking twice at one clock reading gives the same answer.
class PhaseTimeController {
public:
    /// Seconds on the controller's clock.
    using TimeSource = std::function<double()>;

    PhaseTimeController(TimeSource clock, PhaseControllerWorkMode workMode, double length, bool suspended = false);
    /// Runs on one of the toolkit's clocks.
    PhaseTimeController(PhaseControllerTimerMode timerMode, PhaseControllerWorkMode workMode, double length,
                        bool suspended = false);

    /// The toolkit's clock of `mode`, in seconds.
    static TimeSource ClockOf(PhaseControllerTimerMode mode);

    bool IsReversed = false;
    PhaseControllerWorkMode WorkMode;
    /// The clock it runs on; set only by the constructor that takes a mode.
    std::optional<PhaseControllerTimerMode> TimerMode;

    double Length() const { return _length; }
    /// At least a millisecond.
    void SetLength(double seconds);
    bool IsActive() const { return _active; }
    double GetTime() const { return _clock(); }

    /// Starts over from now.
    void Play();
    /// Stops with phase 0.
    void Reset();
    /// From 0 to 1, or from 1 to 0 when reversed.
    float GetPhase();

private:
    TimeSource _clock;
    float _phase = 0;
    double _lastRequested = 0;
    double _startTime = 0;
    double _length = 0;
    bool _active = false;
};

}  // namespace Mitosa::Tools
