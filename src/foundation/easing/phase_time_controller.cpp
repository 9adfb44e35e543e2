/*
 * Turns readings of a clock function into a phase. Play notes the start time, and GetPhase divides
 * the time since then by the length and folds what exceeds 1 according to WorkMode. It also ends
 * finished runs, so IsActive changes only when somebody asks for the phase.
 */
#include "foundation/easing/phase_time_controller.h"

#include <algorithm>
#include <cmath>

#include "foundation/time/time_tools.h"

namespace Mitosa::Tools {
namespace {

// Keeps the division in GetPhase away from zero and negative lengths.
constexpr double kShortestLength = 0.001;

}  // namespace

PhaseTimeController::PhaseTimeController(TimeSource clock, PhaseControllerWorkMode workMode, double length,
                                         bool suspended)
    : WorkMode(workMode), _clock(std::move(clock)) {
    SetLength(length);
    if (!suspended) Play();
}

PhaseTimeController::PhaseTimeController(PhaseControllerTimerMode timerMode, PhaseControllerWorkMode workMode,
                                         double length, bool suspended)
    : PhaseTimeController(ClockOf(timerMode), workMode, length, suspended) {
    // Only a record: the clock was already chosen, and the run perhaps started, by the other
    // constructor.
    TimerMode = timerMode;
}

PhaseTimeController::TimeSource PhaseTimeController::ClockOf(PhaseControllerTimerMode mode) {
    switch (mode) {
        case PhaseControllerTimerMode::RealTime:
            return [] { return TimeTools::StaticRealTime(); };
        case PhaseControllerTimerMode::ScaledTime:
            return [] { return TimeTools::Current().DoubleTimeS_Scaled; };
        case PhaseControllerTimerMode::UnscaledTime:
            break;
    }
    return [] { return TimeTools::Current().DoubleTimeS; };
}

void PhaseTimeController::SetLength(double seconds) {
    _length = std::max(seconds, kShortestLength);
}

void PhaseTimeController::Play() {
    _active = true;
    _startTime = GetTime();
}

void PhaseTimeController::Reset() {
    _active = false;
    _phase = 0;
    _lastRequested = 0;
}

float PhaseTimeController::GetPhase() {
    const double now = GetTime();
    if (_active && now != _lastRequested) {
        const auto progress = static_cast<float>((now - _startTime) / _length);
        _phase = progress;
        if (progress > 1) {
            switch (WorkMode) {
                case PhaseControllerWorkMode::Once:
                    _phase = 1;
                    _active = false;
                    break;
                case PhaseControllerWorkMode::OnceBack:
                    // With a length of 2 seconds, 3 seconds give progress 1.5 and phase 0.5 on the
                    // way back; past 4 seconds the phase stays 0.
                    _phase = progress <= 2 ? 2 - progress : 0;
                    _active = progress <= 2;
                    break;
                case PhaseControllerWorkMode::Looped:
                    _phase = progress - std::trunc(progress);
                    break;
                case PhaseControllerWorkMode::LoopedBack:
                    if (progress <= 2) {
                        _phase = 2 - progress;
                    } else {
                        _phase = progress - std::trunc(progress);
                        // Moves the start so that the next question sees a first lap again:
                        // progress 2.25 becomes 0.25. Without this, the way back would come only
                        // once.
                        _startTime = now - _length * _phase;
                    }
                    break;
            }
        }
    }
    _lastRequested = now;
    // The stored phase is never reversed, so a change of IsReversed shows at once, even at the
    // same clock reading.
    return IsReversed ? 1 - _phase : _phase;
}

}  // namespace Mitosa::Tools
