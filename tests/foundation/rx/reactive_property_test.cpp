/*
 * Covers value holders and commands as sources and receivers of streams. A property stores a
 * value, gives it to new subscribers and tells them of changes; the read-only form takes its value
 * from another stream, and a command keeps no value to replay. Notifications run inside the
 * assignment or Execute call, so the tests can read the results on the next line.
 */
#include "foundation/rx/reactive_property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/rx/composite_disposable.h"
#include "foundation/rx/reactive_command.h"
#include "foundation/rx/read_only_reactive_property.h"
#include "support/allocations.h"

namespace Mitosa::Rx {
namespace {

TEST(ReactiveProperty, ANewSubscriberGetsTheValueAndEqualValuesTellNobody) {
    ReactiveProperty<std::string> name("Ann");
    std::vector<std::string> seen;
    CompositeDisposable disposables;
    name.Subscribe([&](const std::string& value) { seen.push_back(value); }).AddTo(disposables);
    name.SetValue("Ann");
    name = "Bob";
    // Forcing skips the equality test that silenced SetValue("Ann") above, so "Bob" is delivered a
    // second time.
    name.SetValueAndForceNotify("Bob");
    EXPECT_EQ(seen, (std::vector<std::string>{"Ann", "Bob", "Bob"}));
    EXPECT_EQ(name.Value(), "Bob");

    disposables.Clear();
    name = "Cid";
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(name.HasObservers());
}

TEST(ReactiveProperty, ASubscriberMaySetThePropertyAgain) {
    ReactiveProperty<int> level(0);
    std::vector<int> first;
    std::vector<int> second;
    level.Subscribe([&](int value) {
        first.push_back(value);
        // The nested assignment runs a full delivery of 2 before the outer delivery of 1 goes on.
        // The second subscriber therefore sees 2 and then 1, so its last value may differ from
        // Value(). The condition also ends the recursion.
        if (value == 1) level = 2;
    });
    level.Subscribe([&](int value) { second.push_back(value); });
    level = 1;
    // Each delivery hands every subscriber its own copy of the value it began with.
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(second, (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(level.Value(), 2);
}

TEST(ReactiveProperty, AChangeAllocatesNothing) {
    ReactiveProperty<int> coins(0);
    ReactiveCommand<> menu;
    int total = 0;
    for (int i = 0; i < 3; ++i) coins.Subscribe([&](int value) { total += value; });
    menu.Subscribe([&] { ++total; });
    const Testing::AllocationCounter counter;
    for (int i = 1; i <= 10; ++i) coins = i;
    menu.Execute();
    EXPECT_EQ(counter.Count(), 0u);
    // Each of the three subscribers adds 1 + 2 + ... + 10 = 55, the initial 0 adds nothing, and
    // the command adds 1.
    EXPECT_EQ(total, 3 * 55 + 1);
}

TEST(ReactiveProperty, FeedsAndIsFedAsAnObserverAndCompletesWhenDisposed) {
    ReactiveProperty<int> source(1);
    ReactiveProperty<int> copy;
    source.Subscribe(copy.AsObserver());
    source = 4;
    EXPECT_EQ(copy.Value(), 4);

    bool done = false;
    // Only the completion matters here, so the value and error callbacks stay empty.
    copy.Subscribe(Observer<int>{{}, {}, [&] { done = true; }});
    copy.Dispose();
    EXPECT_TRUE(done);
}

TEST(ReadOnlyReactiveProperty, FollowsItsSourceUntilItEnds) {
    ReactiveCommand<int> scores;
    std::vector<int> seen;
    {
        // A command has no current value, so -1 stands in until the first score arrives.
        ReadOnlyReactiveProperty<int> best(scores, -1);
        const IReadOnlyReactiveProperty<int>& view = best;
        EXPECT_EQ(view.Value(), -1);
        best.Subscribe([&](int value) { seen.push_back(value); });
        scores.Execute(3);
        // The repeated 3 equals the stored value and is not passed on.
        scores.Execute(3);
        scores.Execute(5);
        EXPECT_EQ(best.Value(), 5);
    }
    // Leaving the scope ended the link to the command, so 6 must reach neither the destroyed
    // property nor its subscriber.
    scores.Execute(6);
    EXPECT_EQ(seen, (std::vector<int>{-1, 3, 5}));
}

TEST(ReactiveCommand, RunsWhileItCanExecuteAndGivesNothingOnSubscribe) {
    ReactiveCommand<> play;
    ReactiveCommand<std::string> send;
    int plays = 0;
    std::string sent;
    play.Subscribe([&] { ++plays; });
    send.Subscribe([&](const std::string& text) { sent = text; });
    EXPECT_EQ(plays, 0);

    EXPECT_TRUE(play.Execute());
    play.CanExecute = false;
    EXPECT_FALSE(play.Execute());
    EXPECT_TRUE(send.Execute("hi"));
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(sent, "hi");

    send.Dispose();
    // After Dispose, Execute reports false and delivers nothing, just as it does while CanExecute
    // is false.
    EXPECT_FALSE(send.Execute("again"));
    EXPECT_EQ(sent, "hi");
}

}  // namespace
}  // namespace Mitosa::Rx
