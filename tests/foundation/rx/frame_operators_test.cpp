/*
 * Steps frames by hand to check when time-based streams hand values on. Each test collects a
 * stream into a shared vector, feeds or waits for it, and calls Frame() to let the scheduler run
 * what is due. The order of sending, stepping and disposing is the subject, so moving a Frame()
 * call changes what a test proves. WaitCount() then shows whether a finished or disposed stream
 * left a wait behind.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_property.h"
#include "foundation/rx/timers.h"
#include "frames.h"

namespace Mitosa::Rx {
namespace {

using Ints = std::vector<int>;
using Ticks = std::vector<std::int64_t>;

class FrameOperators : public Frames {};

TEST_F(FrameOperators, DelayHandsEachValueOnInTheNextFrame) {
    ReactiveCommand<int> send;
    const auto delayed = Collect(send.DelayFrame());
    send.Execute(1);
    send.Execute(2);
    EXPECT_TRUE(delayed.Values->empty());
    Frame();
    EXPECT_EQ(*delayed.Values, (Ints{1, 2}));
    send.Execute(3);
    Frame();
    Frame();
    EXPECT_EQ(*delayed.Values, (Ints{1, 2, 3}));

    send.Execute(4);
    // Disposing between the send and the next frame has to cancel the pending 4, not merely stop
    // later sends.
    delayed.Subscription.Dispose();
    Frame();
    EXPECT_EQ(delayed.Values->size(), 3u);
    EXPECT_EQ(_scheduler.WaitCount(), 0u);
}

TEST_F(FrameOperators, ThrottleGivesTheLastOfABurstOnceAFrameIsQuiet) {
    ReactiveCommand<int> changed;
    const auto throttled = Collect(changed.ThrottleFrame());
    changed.Execute(1);
    changed.Execute(2);
    Frame();
    EXPECT_EQ(*throttled.Values, (Ints{2}));
    changed.Execute(3);
    Frame(3);
    EXPECT_EQ(*throttled.Values, (Ints{2, 3}));
}

TEST_F(FrameOperators, BatchGivesAFramesValuesTogether) {
    ReactiveCommand<int> added;
    const auto batches = Collect(added.BatchFrame());
    added.Execute(1);
    added.Execute(2);
    Frame();
    added.Execute(3);
    // The second of these frames has no values, and it must not yield an empty batch.
    Frame(2);
    EXPECT_EQ(*batches.Values, (std::vector<Ints>{{1, 2}, {3}}));

    // Values given during a frame's update arrive at the end of that same frame.
    Task<> feeding = [](ReactiveCommand<int>& command) -> Task<> {
        // The lambda takes the command as a parameter and captures nothing: the closure is a
        // temporary that is gone by the time the coroutine resumes here, so a capture would
        // dangle.
        co_await NextFrame();
        command.Execute(4);
        command.Execute(5);
    }(added);
    Frame();
    EXPECT_EQ(batches.Values->back(), (Ints{4, 5}));
}

TEST_F(FrameOperators, EveryUpdateTicksEachFrameUntilDisposed) {
    const auto frames = Collect(EveryUpdate());
    Frame(3);
    frames.Subscription.Dispose();
    Frame();
    // EveryUpdate numbers its ticks from 1, whereas Timer and Interval start at 0.
    EXPECT_EQ(*frames.Values, (Ticks{1, 2, 3}));
}

TEST_F(FrameOperators, TimersCountOnTheirClock) {
    // At half speed a 0.1 s frame adds only 0.05 s to the scaled clock, which separates the two
    // 0.5 s timers: the unscaled one is due at frame 5, the scaled one is checked at frame 11
    // (0.55 s).
    FrameTime::Current().TimeScale = 0.5;
    const auto once = Collect(Timer(0.5));
    const auto onceReal = Collect(Timer(0.5, TimeKind::Unscaled));
    const auto atOnce = Collect(Interval(0.2, true, TimeKind::Unscaled));
    const auto later = Collect(Interval(0.2, false, TimeKind::Unscaled));
    EXPECT_EQ(*atOnce.Values, (Ticks{0}));

    Frame(4);  // 0.4 s real, 0.2 s scaled.
    EXPECT_EQ(*atOnce.Values, (Ticks{0, 1, 2}));
    EXPECT_EQ(*later.Values, (Ticks{0, 1}));
    EXPECT_TRUE(onceReal.Values->empty());
    Frame();
    EXPECT_EQ(*onceReal.Values, (Ticks{0}));
    EXPECT_EQ(*onceReal.Completions, 1);
    EXPECT_TRUE(once.Values->empty());
    Frame(4);  // 0.45 s scaled.
    EXPECT_TRUE(once.Values->empty());
    Frame(2);
    EXPECT_EQ(*once.Values, (Ticks{0}));
    EXPECT_EQ(*once.Completions, 1);

    atOnce.Subscription.Dispose();
    later.Subscription.Dispose();
    EXPECT_EQ(_scheduler.WaitCount(), 0u);
}

TEST_F(FrameOperators, ATimerWhoseHandleIsDroppedRunsOnAndEndsWithTheEngine) {
    int ticks = 0;
    {
        [[maybe_unused]] const DisposableHandle dropped = Interval(0.1, false).Subscribe([&] { ++ticks; });
    }
    Frame(3);
    EXPECT_EQ(ticks, 3);
    _engine.reset();  // The leak check sees that the timer went with it.
}

TEST_F(FrameOperators, ALongFrameSkipsTheTicksItMissed) {
    const auto ticks = Collect(Interval(0.03, false));
    Frame();
    Frame();
    // One 0.1 s frame spans three periods of 0.03 s but gives a single tick, and the tick numbers
    // stay consecutive.
    EXPECT_EQ(*ticks.Values, (Ticks{0, 1}));
}

}  // namespace
}  // namespace Mitosa::Rx
