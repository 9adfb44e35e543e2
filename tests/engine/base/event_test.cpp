/*
 * Checks that an event stays usable when its handlers change the subscriptions, throw, or hold
 * handles that outlive it.
 */
#include "engine/base/event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "support/log_watch.h"

namespace Mitosa {
namespace {

TEST(Event, HandlersMayUnsubscribeAndSubscribeDuringARaise) {
    Event<int> event;
    std::vector<int> calls;
    DisposableHandle second;
    // Raise(1) records just 1: the second handler is disposed before its turn, and the one added
    // meanwhile waits for the next raise, where it records 100 + 2.
    DisposableHandle first = event.Subscribe([&](int value) {
        calls.push_back(value);
        second.Dispose();
        event.Subscribe([&](int later) { calls.push_back(100 + later); });
    });
    second = event.Subscribe([&](int value) { calls.push_back(-value); });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    first.Dispose();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{1, 102}));
}

TEST(Event, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Testing::ExpectLog("broken");
    Event<> event;
    int calls = 0;
    (void)event.Subscribe([] { throw std::runtime_error("broken"); });
    (void)event.Subscribe([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(Event, ASubscriptionOutlivesItsEventAndDroppingItKeepsTheHandler) {
    DisposableHandle kept;
    int calls = 0;
    {
        Event<> event;
        {
            (void)event.Subscribe([&] { ++calls; });
        }
        // Two handlers count, as the handle dropped above did not unsubscribe its own.
        kept = event.Subscribe([] {});
        event.Raise();
        EXPECT_EQ(event.Count(), 2u);
    }
    // Disposing after the event is gone must not touch it.
    kept.Dispose();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Mitosa
