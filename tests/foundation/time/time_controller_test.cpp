/*
 * Drives the time controller with a virtual clock in steps of 0.02 s and checks when delayed
 * callbacks, cross-thread calls, timeouts and coroutines run. Work is handed to the controller
 * first and then takes effect during Frame(), apart from main-thread calls, which run at once.
 * Most tests append to a shared log, so a single comparison covers both what ran and in which
 * order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/frame_time.h"
#include "engine/base/waits.h"
#include "engine/scene/application.h"
#include "engine/scene/engine.h"
#include "foundation/time/time_controller.h"
#include "support/log_watch.h"

namespace Mitosa::Tools {
namespace {

using testing::ElementsAre;

class TimeControllerTest : public testing::Test {
protected:
    void Frame(int count = 1) { _engine.Step(0.02, count); }

    // Members are built in this order and destroyed in reverse: the controller is looked up once
    // the engine exists, and the log outlives the engine whose callbacks write to it.
    std::vector<std::string> _log;
    Engine _engine{EngineOptions{.VirtualClock = true}};
    TimeController& _controller = *TimeController::Instance();
};

TEST_F(TimeControllerTest, ACallbackThatAddsItselfAgainRunsOncePerFrame) {
    int calls = 0;
    std::function<void()> again = [&] {
        ++calls;
        // A zero delay means the next frame, not the current pass; otherwise this callback would
        // keep the controller busy forever within one frame.
        _controller.AddCallback(0, again, false);
    };
    _controller.AddCallback(0, again, false);
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    Frame(3);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(_controller.AddCallback(0, nullptr, false), nullptr);
}

TEST_F(TimeControllerTest, DelayedCallbacksWaitForTheirClockAndThrowingOnesAreLogged) {
    _controller.AddCallback(0.1f, [&] { _log.push_back("game"); }, false);
    _controller.AddCallback(0.1f, [&] { _log.push_back("real"); }, true);
    auto removed = _controller.AddCallback(0, [&] { _log.push_back("removed"); }, false);
    _controller.RemoveCallback(removed);
    _controller.AddCallback(0, [] { throw std::runtime_error("boom"); }, false);
    Testing::ExpectLog("Exception in delayed func: boom");
    // With the scale at 0 the game clock stands still. Six frames make 0.12 s of real time, enough
    // for the 0.1 s unscaled callback only; six more at scale 1 release the other.
    FrameTime::Current().TimeScale = 0;
    Frame(6);
    EXPECT_THAT(_log, ElementsAre("real"));
    FrameTime::Current().TimeScale = 1;
    Frame(6);
    EXPECT_THAT(_log, ElementsAre("real", "game"));
}

TEST_F(TimeControllerTest, WorkFromOtherThreadsRunsOnTheMainThreadLater) {
    const auto main = std::this_thread::get_id();
    bool atOnce = false;
    _controller.CallFromMainThread([&] { atOnce = true; });
    EXPECT_TRUE(atOnce);

    std::thread::id ranOn;
    std::thread worker([&] {
        _controller.CallFromMainThread(std::function<void(int)>([&](int) { ranOn = std::this_thread::get_id(); }), 5);
    });
    worker.join();
    // A default id means the callback has not run yet. Joining the worker first makes reading
    // ranOn here free of a data race.
    EXPECT_EQ(ranOn, std::thread::id());
    Frame();
    EXPECT_EQ(ranOn, main);

    int result = 0;
    _controller.RunInThreadPool<int>([] { return 42; },
                                     [&](int value) {
                                         result = value;
                                         // result is set before the throw, so the loop below still
                                         // ends while the exception goes to the log.
                                         throw std::runtime_error("late");
                                     });
    Testing::ExpectLog("Exception in delayed callback: late");
    // The pool thread runs in real time while the frames are virtual, so the wait is bounded by a
    // real clock instead of a number of frames.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (result == 0 && std::chrono::steady_clock::now() < deadline) Frame();
    EXPECT_EQ(result, 42);
}

TEST_F(TimeControllerTest, CallWithTimeoutLetsTheFirstWin) {
    // done is called straight away, so the timeout must stay silent although the 0.1 s stepped
    // below exceeds its 0.05 s.
    _controller.CallWithTimeout([](std::function<void()> done) { done(); }, 0.05f, [&] { _log.push_back("done"); },
                                [&] { _log.push_back("timeout"); });
    std::function<void()> late;
    _controller.CallWithTimeout([&](std::function<void()> done) { late = done; }, 0.05f,
                                [&] { _log.push_back("late done"); }, [&] { _log.push_back("timed out"); });
    Frame(5);
    // The timeout has already won, so this late call has to be ignored.
    late();
    EXPECT_THAT(_log, ElementsAre("done", "timed out"));
}

// The log is held by reference across the wait, so it must outlive the coroutine.
Task<> Record(std::vector<std::string>& log) {
    log.push_back("started");
    co_await NextFrame();
    log.push_back("resumed");
}

TEST_F(TimeControllerTest, RoutinesStartAtTheNextStepAndEventsFire) {
    _controller.RunRoutine([this] { return Record(_log); });
    const RoutineTicket stopped = _controller.RunRoutine([this] { return Record(_log); });
    // Removal before the first step does not keep the routine from starting: "started" is logged
    // twice, but only one routine resumes after its wait.
    _controller.RemoveRoutine(stopped);
    TimeController::CallNextFrame([this] { _log.push_back("next frame"); });
    int seconds = 0;
    _controller.OnPerSecondUpdateEvent.Subscribe([&] { ++seconds; });
    EXPECT_TRUE(_log.empty());
    Frame(3);
    EXPECT_THAT(_log, ElementsAre("started", "started", "resumed", "next frame"));
    // The event fires within the first frames, not after a full second; 50 more frames of 0.02 s
    // add the one second needed for the next.
    EXPECT_EQ(seconds, 1);
    Frame(50);
    EXPECT_EQ(seconds, 2);

    std::vector<bool> focus;
    _controller.OnFocusEvent.Subscribe([&](bool focused) { focus.push_back(focused); });
    Application::Current().NotifyFocus(false);
    EXPECT_THAT(focus, ElementsAre(false));
    Application::Current().Quit();
    EXPECT_TRUE(_controller.IsApplicationQuitting());
}

}  // namespace
}  // namespace Mitosa::Tools
