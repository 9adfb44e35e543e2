/*
 * Runs coroutines as routines of a component and checks when they resume and what ends them. Steps
 * goes through a frame wait, a wait in scaled time and one in real time, writing a word after
 * each, so _log shows how far it got. Stopping a routine, disabling its component or destroying
 * the owner must keep later words out of the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/base/frame_time.h"
#include "engine/base/waits.h"
#include "scene_fixture.h"

namespace Mitosa::Testing {
namespace {

using testing::ElementsAre;

Task<> Steps(std::vector<std::string>& log) {
    log.push_back("first");
    co_await NextFrame();
    log.push_back("frame");
    co_await Delay(0.1);
    log.push_back("scaled");
    co_await DelayRealtime(0.1);
    log.push_back("real");
}

struct Runner : Component {};

class Routines : public SceneTest {
protected:
    // Initialized after the SceneTest base, whose engine has to exist before world() can be used.
    Runner& _runner = world().ActiveScene().CreateObject("Runner").AddComponent<Runner>();
};

TEST_F(Routines, AStepRunsAtOnceAndTheRestFollowsTheVirtualClock) {
    _runner.StartRoutine(Steps(_log));
    EXPECT_THAT(_log, ElementsAre("first"));
    Frame();
    EXPECT_THAT(_log, ElementsAre("first", "frame"));
    // The wait of 0.1 s takes five frames of 0.02 s, so four add nothing and the next one writes
    // "scaled".
    Frame(4);
    EXPECT_EQ(_log.size(), 2u);
    Frame();
    EXPECT_THAT(_log, ElementsAre("first", "frame", "scaled"));

    // Real seconds go on while the game stands still.
    FrameTime::Current().TimeScale = 0;
    // Six frames are 0.12 s of real time, enough for the wait of 0.1 s even at a time scale of 0.
    Frame(6);
    EXPECT_THAT(_log, ElementsAre("first", "frame", "scaled", "real"));
    EXPECT_EQ(_runner.RunningRoutineCount(), 0);
}

TEST_F(Routines, StoppingDisablingAndDestroyingEndTheRoutines) {
    const RoutineId one = _runner.StartRoutine(Steps(_log));
    _runner.StartRoutine(Steps(_log));
    // Stops the first routine by its id; the second goes on and writes the only "frame".
    _runner.StopRoutine(one);
    EXPECT_EQ(_runner.RunningRoutineCount(), 1);
    Frame();
    EXPECT_THAT(_log, ElementsAre("first", "first", "frame"));

    _runner.SetEnabled(false);
    EXPECT_EQ(_runner.RunningRoutineCount(), 0);
    // Enabling the component again does not bring the stopped routine back.
    _runner.SetEnabled(true);

    _runner.StartRoutine(Steps(_log));
    const Handle<Runner> handle(_runner);
    // Destruction waits for the end of the frame, so the new routine still gets to "frame" and
    // then ends before "scaled".
    Destroy(_runner.Owner());
    Frame(20);
    EXPECT_FALSE(handle);
    EXPECT_THAT(_log, ElementsAre("first", "first", "frame", "first", "frame"));
}

Task<> StopsItself(Component& owner, std::vector<std::string>& log) {
    co_await NextFrame();
    log.push_back("stopping");
    // Called from inside the routine that is being stopped: the body runs on to its next co_await
    // and is never resumed from there.
    owner.StopAllRoutines();
    co_await NextFrame();
    log.push_back("never");
}

TEST_F(Routines, ARoutineMayStopItself) {
    _runner.StartRoutine(StopsItself(_runner, _log));
    Frame(3);
    EXPECT_THAT(_log, ElementsAre("stopping"));
}

}  // namespace
}  // namespace Mitosa::Testing
