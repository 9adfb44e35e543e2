/*
 * Steps an engine on the virtual clock by exact amounts and checks what the frame loop runs and in
 * which order. The tests cover the fixed steps that a frame's time pays for, steps inserted by
 * name into the loop, coroutines waiting for a given frame step, and the application's startup,
 * pause and quit notices. Most use the engine of SceneTest; the last one makes and ends several
 * engines in turn.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/frame_time.h"
#include "engine/base/waits.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "scene_fixture.h"
#include "support/allocations.h"

namespace Mitosa::Testing {
namespace {

using testing::ElementsAre;

struct FixedCounter : Component {
    int Steps = 0;

protected:
    void FixedUpdate() override { ++Steps; }
};

using Loop = SceneTest;

TEST_F(Loop, FixedStepsFollowScaledTimeAndAreCappedPerFrame) {
    auto& counter = world().ActiveScene().CreateObject("Counter").AddComponent<FixedCounter>();
    // Fifty frames of 0.02 s make 1.0 s, and one fixed step per frame, so a fixed step is 0.02 s
    // long.
    Frame(50);
    EXPECT_EQ(counter.Steps, 50);
    EXPECT_NEAR(FrameTime::Current().FixedTime, 1.0, 1e-9);
    EXPECT_NEAR(FrameTime::Current().UnscaledTime, 1.0, 1e-9);

    // 0.05 s pays for two steps of 0.02 s and leaves 0.01 s; the 0.01 s of the next call completes
    // the third.
    _engine.Step(0.05);  // Two steps now, the rest carried over to the next frame.
    EXPECT_EQ(counter.Steps, 52);
    _engine.Step(0.01);
    EXPECT_EQ(counter.Steps, 53);

    _engine.Step(10.0);  // A stall does not make the next frames catch up.
    EXPECT_EQ(counter.Steps, 53 + FrameLoop::kMaxFixedStepsPerFrame);
    // One ordinary frame adds exactly one step, which shows that the time beyond the cap was
    // dropped and not kept as a debt.
    Frame();
    EXPECT_EQ(counter.Steps, 54 + FrameLoop::kMaxFixedStepsPerFrame);

    // At half speed four frames give 4 * 0.02 * 0.5 = 0.04 s of scaled time, so two steps.
    FrameTime::Current().TimeScale = 0.5;
    Frame(4);
    EXPECT_EQ(counter.Steps, 56 + FrameLoop::kMaxFixedStepsPerFrame);
    EXPECT_FALSE(FrameTime::Current().InFixedStep);
}

TEST_F(Loop, StepsInsertedBeforeAnEngineStepRunInItsPhase) {
    FrameLoop& loop = FrameLoop::Current();
    EXPECT_TRUE(loop.SetBefore(LoopSteps::ScriptUpdate, {"Mine", [this] { _log.push_back("mine"); }, {}, {}}));
    EXPECT_TRUE(loop.SetBefore(LoopSteps::ScriptFixedUpdate, {"Fixed", [this] { _log.push_back("fixed"); }, {}, {}}));
    EXPECT_TRUE(loop.SetBefore(LoopSteps::Layout, {"Sort", [this] { _log.push_back("sort"); }, {}, {}}));
    // An unknown step name is refused with false and leaves the loop's description unchanged.
    EXPECT_FALSE(loop.SetBefore("NoSuchStep", {"Lost", {}, {}, {}}));
    EXPECT_EQ(loop.Description().Find("Lost"), nullptr);

    const LoopStep* update = loop.Description().Find(LoopSteps::Update);
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->Children[1].Name, "Mine");
    EXPECT_EQ(update->Children[2].Name, LoopSteps::ScriptUpdate);

    world().ActiveScene().CreateObject("A").AddComponent<Recorder>(_log, "a");
    // Drops Awake and OnEnable, which ran as soon as the component was added.
    _log.clear();
    Frame();
    // The inserted step comes ahead of Start as well, because Start runs right before the
    // component's first FixedUpdate.
    EXPECT_THAT(_log, ElementsAre("fixed", "a.Start", "a.FixedUpdate", "mine", "a.Update", "a.LateUpdate", "sort"));
}

Task<> AtEveryStep(std::vector<std::string>& log) {
    co_await NextFrame(FrameStep::BeforeUpdate);
    log.push_back("before update");
    co_await NextFrame(FrameStep::LateUpdate);
    log.push_back("late update");
    co_await NextFrame(FrameStep::EndOfFrame);
    log.push_back("end of frame");
    // Fixed steps come before Update within a frame, so after the end of one frame this wait can
    // only be met in a later one.
    co_await NextFrame(FrameStep::FixedUpdate);
    log.push_back("fixed update");
}

TEST_F(Loop, EachFrameStepResumesItsWaiters) {
    Task<> task = AtEveryStep(_log);
    Frame(4);
    EXPECT_THAT(_log, ElementsAre("before update", "late update", "end of frame", "fixed update"));
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(Loop, ApplicationStateAndStartupHooks) {
    Application& app = Application::Current();
    app.AddStartupHook([&] {
        _log.push_back("one");
        // A hook added while hooks run goes behind those already waiting, hence "three" after
        // "two".
        app.AddStartupHook([&] { _log.push_back("three"); });
    });
    app.AddStartupHook([&] { _log.push_back("two"); });
    Frame(2);
    EXPECT_THAT(_log, ElementsAre("one", "two", "three"));

    std::vector<bool> pauses;
    app.PauseChanged.Subscribe([&](bool paused) { pauses.push_back(paused); });
    app.NotifyPause(true);
    // Repeating the current state raises no event, so the subscriber sees one true and one false.
    app.NotifyPause(true);
    app.NotifyPause(false);
    EXPECT_THAT(pauses, ElementsAre(true, false));

    int quits = 0;
    app.Quitting.Subscribe([&] { ++quits; });
    app.Quit();
    app.Quit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(app.IsQuitting());
}

Task<> LongWait(std::vector<std::string>& log) {
    // Far longer than the 0.06 s the engine below is stepped, so the routine is still waiting when
    // its engine ends.
    co_await Delay(100);
    log.push_back("never");
}

TEST(Engines, OneProcessStartsAndStopsManyOnTheVirtualClock) {
    for (int run = 0; run < 3; ++run) {
        // Must be declared before the engine: Recorder keeps a pointer to it, and hooks that run
        // as the engine ends still write there.
        std::vector<std::string> log;
        Engine engine(EngineOptions{.VirtualClock = true});
        SceneObject& object = World::Current().ActiveScene().CreateObject("A");
        object.AddComponent<Recorder>(log, "a");
        auto& fixed = object.AddComponent<FixedCounter>();
        fixed.StartRoutine(LongWait(log));
        engine.Step(0.02, 3);
        EXPECT_EQ(fixed.Steps, 3);
        // Three frames of 0.02 s; a clock carried over between runs would read 0.12 in the second.
        EXPECT_NEAR(FrameTime::Current().Time, 0.06, 1e-9) << "each engine has its own clock";
    }
}

}  // namespace
}  // namespace Mitosa::Testing
