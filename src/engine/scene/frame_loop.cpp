/*
 * Describes a frame as a tree of named steps and runs that tree once per `RunFrame`. Each run
 * first measures the time since the last frame, writes it to `FrameTime` and adds the scaled part
 * to a backlog; the fixed phase then asks `TakeFixedSteps` how many whole steps to draw from it.
 * The steps look their services up through `Current` when they run, so the tree holds no pointers
 * to them. Steps built without a function can be given one by name through `SetHook`.
 */
#include "engine/scene/frame_loop.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/frame_scheduler.h"
#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "engine/scene/tick_lists.h"
#include "engine/scene/tweens.h"
#include "engine/scene/world.h"

namespace Mitosa {
namespace {

/// Time sums carry rounding; a backlog this close to a whole step counts as one.
constexpr double kStepTolerance = 1e-9;

LoopStep Step(std::string_view name, std::function<void()> update = {}) {
    return LoopStep{std::string(name), std::move(update), {}, {}};
}

LoopStep Phase(std::string_view name, std::vector<LoopStep> children) {
    return LoopStep{std::string(name), {}, {}, std::move(children)};
}

void RunScheduler(FrameStep step) {
    FrameScheduler::Current().Run(step);
}

}  // namespace

FrameLoop::FrameLoop() {
    using namespace LoopSteps;
    using List = TickLists::List;
    LoopStep fixed = Phase(FixedUpdate, {
                                            Step(ScriptFixedUpdate,
                                                 [] {
                                                     TickLists::Current().RunStarts();
                                                     TickLists::Current().Run(List::FixedUpdate);
                                                     RunScheduler(FrameStep::FixedUpdate);
                                                 }),
                                            Step(Physics),
                                            Step("FixedStepEnd", [] { FrameTime::Current().InFixedStep = false; }),
                                        });
    // Captures `this`, so the loop must stay at one address once it is built.
    fixed.Repeat = [this] { return TakeFixedSteps(); };
    fixed.Update = [] {
        FrameTime& time = FrameTime::Current();
        // The flag stays set through the scripts and physics; the phase's last step, FixedStepEnd,
        // clears it.
        time.InFixedStep = true;
        time.FixedTime += time.FixedDeltaTime;
    };
    _root = Phase("Frame", {
                               Phase(Input, {}),
                               std::move(fixed),
                               Phase(Update,
                                     {
                                         Step(BeforeUpdate, [] { RunScheduler(FrameStep::BeforeUpdate); }),
                                         Step(ScriptUpdate,
                                              [] {
                                                  // Run here as well as in the fixed phase, because a
                                                  // frame may take no fixed step and a component must
                                                  // start before its first update.
                                                  TickLists::Current().RunStarts();
                                                  TickLists::Current().Run(List::Update);
                                                  RunScheduler(FrameStep::Update);
                                              }),
                                         Step(LoopSteps::Tweens, [] { Mitosa::Tweens::Current().Update(); }),
                                     }),
                               Phase(PreLateUpdate,
                                     {
                                         Step(ScriptLateUpdate,
                                              [] {
                                                  TickLists::Current().Run(List::LateUpdate);
                                                  RunScheduler(FrameStep::LateUpdate);
                                              }),
                                     }),
                               Phase(PostLateUpdate, {Step(Layout), Step(DrawList)}),
                               Phase(EndOfFrame,
                                     {
                                         Step("EndOfFrameWaits", [] { RunScheduler(FrameStep::EndOfFrame); }),
                                         Step(DeferredDestroy, [] { World::Current().DestroyPending(); }),
                                     }),
                           });
}

FrameLoop& FrameLoop::Current() {
    return Services::Get<FrameLoop>();
}

bool FrameLoop::SetHook(std::string_view step, std::function<void()> update) {
    LoopStep* found = _root.Find(step);
    if (!found) return false;
    // Replaces whatever function the step had, so naming a built-in step such as `ScriptUpdate`
    // drops its own work; the step's children and repeat function stay.
    found->Update = std::move(update);
    return true;
}

int FrameLoop::TakeFixedSteps() {
    const double step = FrameTime::Current().FixedDeltaTime;
    // Without a positive step length there are no fixed steps, and no division by zero below.
    if (step <= 0) return 0;
    // With a step of 0.02, a backlog of 0.05 gives 2 steps and leaves 0.01; a backlog of 0.2 gives
    // 10, which is cut to 5 and the rest dropped.
    int count = static_cast<int>(std::floor((_fixedBacklog + kStepTolerance) / step));
    if (count > kMaxFixedStepsPerFrame) {
        count = kMaxFixedStepsPerFrame;
        _fixedBacklog = 0;
    } else {
        // The tolerance can grant a step that the backlog falls just short of, which would
        // otherwise leave it slightly negative.
        _fixedBacklog = std::max(0.0, _fixedBacklog - count * step);
    }
    return count;
}

void FrameLoop::RunFrame() {
    FrameTime& time = FrameTime::Current();
    const double now = Clock::Uptime();
    // A clock that reads earlier than last time counts as no time passed.
    const double delta = std::max(0.0, now - _lastUptime);
    _lastUptime = now;
    ++time.FrameCount;
    time.UnscaledDeltaTime = delta;
    time.UnscaledTime += delta;
    time.DeltaTime = delta * time.TimeScale;
    time.Time += time.DeltaTime;
    // A negative time scale makes `DeltaTime` negative; it must not eat into the backlog.
    _fixedBacklog += std::max(0.0, time.DeltaTime);
    _root.Run();
}

}  // namespace Mitosa
