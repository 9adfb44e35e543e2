/*
 * Exercises the subscriber list through the cases that can upset a delivery: callbacks that throw,
 * unsubscribe, subscribe, or destroy the list while it is being walked. Most tests drive a
 * Recorder, whose log turns the exact order of calls into one comparable list. Delivery is
 * synchronous, so the log can be compared as soon as Invoke or Complete returns.
 */
#include "foundation/rx/observer_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/log_watch.h"

namespace Mitosa::Rx {
namespace {

/// A list of ints whose subscribers write what they receive, with their name, into one log.
struct Recorder {
    // The subscribed callbacks capture this and write to Log, so a Recorder must stay at one
    // address while its list is in use.
    ObserverList<int> List;
    std::vector<std::string> Log;
    std::vector<DisposableHandle> Handles;

    // The value is logged before also runs, so a callback that throws or disposes still leaves its
    // entry. The returned reference points into Handles and may dangle after the next Add.
    DisposableHandle& Add(const std::string& name, std::function<void(int)> also = {}) {
        Handles.push_back(
            List.Subscribe(Observer<int>{[this, name, also](int value) {
                                             Log.push_back(name + std::to_string(value));
                                             if (also) also(value);
                                         },
                                         [this, name](std::exception_ptr) { Log.push_back(name + " error"); },
                                         [this, name] { Log.push_back(name + " done"); }}));
        return Handles.back();
    }
};

using Log = std::vector<std::string>;

TEST(ObserverList, DeliversInOrderAndDropsAThrowingSubscriber) {
    Recorder r;
    r.List.Invoke(0);
    EXPECT_TRUE(r.List.IsEmpty());

    Testing::ExpectLog("second failed");
    r.Add("a");
    r.Add("b", [](int) { throw std::runtime_error("second failed"); });
    r.Add("c");
    r.List.Invoke(1);
    r.List.Invoke(2);
    // "b" logs its value, throws, and is told of its own error before "c" gets the same value; the
    // second round passes it over.
    EXPECT_EQ(r.Log, (Log{"a1", "b1", "b error", "c1", "a2", "c2"}));
}

TEST(ObserverList, AThrowingErrorHandlerDoesNotStopTheDelivery) {
    Testing::ExpectLog("next failed");
    Testing::ExpectLog("error failed");
    ObserverList<int> list;
    int later = 0;
    // Both handlers of this subscriber throw, so the failure while reporting a failure has to be
    // caught and logged as well.
    list.Subscribe(Observer<int>{[](int) { throw std::runtime_error("next failed"); },
                                 [](std::exception_ptr) { throw std::runtime_error("error failed"); },
                                 {}});
    list.Subscribe(Observer<int>{[&](int value) { later = value; }, {}, {}});
    list.Invoke(5);
    EXPECT_EQ(later, 5);
}

TEST(ObserverList, SubscribersDisposeThemselvesAndOthersDuringADelivery) {
    Recorder r;
    // "a" disposes itself and then "b", as clearing a group does: "b" must not be reached.
    r.Add("a", [&](int) {
        // The callback goes on using its captures after disposing itself, so the list must keep a
        // running observer alive until it returns.
        r.Handles[0].Dispose();
        r.Handles[1].Dispose();
    });
    r.Add("b");
    r.Add("c", [&](int) { r.Handles[3].Dispose(); });
    r.Add("d");
    r.Add("e");
    r.List.Invoke(1);
    r.List.Invoke(2);
    // In the first round "c" removes "d" before its turn, leaving a1, c1, e1. In the second, "c"
    // disposes the same handle again without effect.
    EXPECT_EQ(r.Log, (Log{"a1", "c1", "e1", "c2", "e2"}));

    // Disposing twice unsubscribes once; disposing the rest empties the list.
    r.Handles[2].Dispose();
    r.Handles[2].Dispose();
    r.Handles[4].Dispose();
    EXPECT_TRUE(r.List.IsEmpty());
}

TEST(ObserverList, ASubscriberAddedDuringADeliveryGetsTheSameValue) {
    Recorder r;
    r.Add("a", [&](int value) {
        // The value test keeps "a" from adding another subscriber for any value but 1. "late"
        // joins the end of the list while 1 is still being delivered and so receives it too.
        if (value == 1) r.Add("late");
    });
    r.List.Invoke(1);
    EXPECT_EQ(r.Log, (Log{"a1", "late1"}));
}

TEST(ObserverList, EmitOnSubscribeThatThrowsLeavesTheObserverOut) {
    Testing::ExpectLog("refused");
    ObserverList<int> list;
    int calls = 0;
    bool failed = false;
    // The last two arguments ask for 7 to be delivered during Subscribe itself. As that delivery
    // throws, the error handler runs and the caller gets an empty handle; Invoke(8) then leaves
    // calls at 1.
    const DisposableHandle handle = list.Subscribe(Observer<int>{[&](int) {
                                                                     ++calls;
                                                                     throw std::runtime_error("refused");
                                                                 },
                                                                 [&](std::exception_ptr) { failed = true; },
                                                                 {}},
                                                   true, 7);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(failed);
    list.Invoke(8);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(list.IsEmpty());

    int seen = 0;
    list.Subscribe(Observer<int>{[&](int value) { seen = value; }, {}, {}}, true, 9);
    EXPECT_EQ(seen, 9);
}

TEST(ObserverList, TheListMayDieDuringADeliveryAndBeforeItsHandles) {
    auto list = std::make_unique<ObserverList<int>>();
    int reached = 0;
    list->Subscribe(Observer<int>{[&](int) {
                                      ++reached;
                                      // This destroys the list that is running the callback.
                                      // Invoke must then stop without touching the list again,
                                      // which is why the second subscriber is not reached.
                                      list.reset();
                                  },
                                  {},
                                  {}});
    const DisposableHandle later = list->Subscribe(Observer<int>{[&](int) { ++reached; }, {}, {}});
    list->Invoke(1);
    EXPECT_EQ(reached, 1);
    later.Dispose();  // The list is gone: nothing to unlink.
}

TEST(ObserverList, CompleteTellsEveryoneOnceAndLaterSubscribersAtOnce) {
    Recorder r;
    r.Add("a");
    r.Add("b");
    r.List.Complete();
    r.List.Complete();
    r.List.Invoke(1);
    r.Add("c");
    // The second Complete and the Invoke after it add nothing, while "c" is told of the end during
    // its own Subscribe.
    EXPECT_EQ(r.Log, (Log{"a done", "b done", "c done"}));
    EXPECT_TRUE(r.List.IsEmpty());
}

TEST(ObserverList, DroppingAHandleDoesNotUnsubscribe) {
    ObserverList<int> list;
    int seen = 0;
    {
        // A handle is no scope guard: its destructor leaves the subscription in place, and only
        // Dispose() ends it.
        [[maybe_unused]] const DisposableHandle dropped =
            list.Subscribe(Observer<int>{[&](int v) { seen = v; }, {}, {}});
    }
    list.Invoke(3);
    EXPECT_EQ(seen, 3);
}

}  // namespace
}  // namespace Mitosa::Rx
