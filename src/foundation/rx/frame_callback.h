// A call that the frame loop makes at a step of a later frame: what the frame operators and timers run on.
#pragma once

#include <functional>
#include <optional>

#include "engine/base/frame_scheduler.h"
#include "engine/base/waits.h"

namespace Mitosa::Rx {

/// Runs its action once per `Schedule`, at `step` of the next frame at the earliest (or of this one, when it is
/// made with `WaitFor::ThisFrame`), or once the clock reaches a
/// time. It may be scheduled again from its own action. It stops waiting when it dies. The action must keep alive
/// whatever owns the callback while it runs.
class FrameCallback final : public FrameWait {
public:
    FrameCallback(FrameStep step, std::function<void()> action, WaitFor earliest = WaitFor::NextFrame)
        : _step(step), _earliest(earliest), _action(std::move(action)) {}

    /// Waits for the next frame, unless it waits already.
    void Schedule();
    /// Waits anew from this frame, whatever it waited for before.
    void Restart();
    /// Waits until the clock of `kind` has reached `time`, and at least for the next frame.
    void ScheduleAt(double time, TimeKind kind);
    void Stop() { Cancel(); }

    /// The readings of the clock of `kind` now.
    static double Now(TimeKind kind);

private:
    bool IsReady() override;
    void Resume() override { _action(); }

    FrameStep _step;
    WaitFor _earliest;
    std::function<void()> _action;
    std::optional<double> _due;
    TimeKind _kind = TimeKind::Scaled;
};

}  // namespace Mitosa::Rx
