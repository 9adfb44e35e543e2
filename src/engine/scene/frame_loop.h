// The road of one frame: input, fixed steps, updates, late updates, layout, drawing, end of frame.
#pragma once

#include <string_view>

#include "engine/scene/loop_step.h"

namespace Mitosa {

/// One per engine. It owns the description of the frame and runs it, writing `FrameTime` first. Fixed steps of
/// `FrameTime::FixedDeltaTime` run for the scaled time that has built up, at most `kMaxFixedStepsPerFrame` a frame:
/// the time beyond that is dropped, so a long frame does not make the next one longer still.
class FrameLoop {
public:
    static constexpr int kMaxFixedStepsPerFrame = 5;

    FrameLoop();
    static FrameLoop& Current();

    LoopStep& Description() { return _root; }
    /// Puts `step` just before the engine step (or any step) named `before`; false when there is none.
    bool SetBefore(std::string_view before, LoopStep step) { return _root.InsertBefore(before, std::move(step)); }
    /// Sets the function of a named step that later layers fill in (input, physics, layout, draw list).
    bool SetHook(std::string_view step, std::function<void()> update);

    /// Runs one frame at the clock's present reading.
    void RunFrame();

    /// Scaled time that waits for the next fixed step, under one step after the fixed steps of a frame: how far
    /// drawing is between the last two steps.
    double FixedBacklog() const { return _fixedBacklog; }

private:
    int TakeFixedSteps();

    LoopStep _root;
    double _lastUptime = 0;
    double _fixedBacklog = 0;
};

}  // namespace Mitosa
