/*
 * Builds operator chains over properties, commands and events, pushes values through them and
 * compares what comes out. A property gives its current value on subscribing and a command gives
 * nothing, so the choice of source decides whether a chain emits before the first change. Values
 * travel synchronously, which lets the checks follow the pushes directly. HasObservers() shows
 * whether a chain that ended, failed or was disposed has let go of its source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_property.h"
#include "foundation/rx/sources.h"
#include "frames.h"
#include "support/allocations.h"
#include "support/log_watch.h"

namespace Mitosa::Rx {
namespace {

using Ints = std::vector<int>;

TEST(Operators, ValueOperatorsOverAProperty) {
    ReactiveProperty<int> level(1);
    const auto even = [](int v) { return v % 2 == 0; };
    const auto mapped = Collect(level.Map([](int v) { return v * 10; }));
    const auto filtered = Collect(level.Filter(even));
    const auto skipped = Collect(level.Skip(1));
    const auto taken = Collect(level.Take(2));
    const auto firstEven = Collect(level.First(even));
    // Halving gives 0, 1, 1, 2, 2 for the levels 1 to 5, and dropping neighbouring repeats leaves
    // 0, 1, 2.
    const auto distinct = Collect(level.Map([](int v) { return v / 2; }).DistinctUntilChanged());
    // Skip removes the property's initial 1, then StartWith puts -1 in its place ahead of the
    // later changes.
    const auto started = Collect(level.Skip(1).StartWith(-1));
    for (int v : {2, 3, 4, 5}) level = v;

    EXPECT_EQ(*mapped.Values, (Ints{10, 20, 30, 40, 50}));
    EXPECT_EQ(*filtered.Values, (Ints{2, 4}));
    EXPECT_EQ(*skipped.Values, (Ints{2, 3, 4, 5}));
    EXPECT_EQ(*taken.Values, (Ints{1, 2}));
    EXPECT_EQ(*taken.Completions, 1);
    EXPECT_EQ(*firstEven.Values, (Ints{2}));
    EXPECT_EQ(*firstEven.Completions, 1);
    EXPECT_EQ(*distinct.Values, (Ints{0, 1, 2}));
    EXPECT_EQ(*started.Values, (Ints{-1, 2, 3, 4, 5}));
}

TEST(Operators, NullTestsAndReturn) {
    ReactiveProperty<std::shared_ptr<int>> player;
    // NotNull must come before Map, because the property starts out null and Map dereferences the
    // pointer.
    const auto present = Collect(player.NotNull().Map([](const std::shared_ptr<int>& p) { return *p; }));
    // Skip(1) passes over the initial null, so only the later reset to null is counted.
    const auto absent = Collect(player.Skip(1).Null().AsUnit());
    player = std::make_shared<int>(7);
    player = nullptr;
    EXPECT_EQ(*present.Values, (Ints{7}));
    EXPECT_EQ(absent.Values->size(), 1u);

    const auto once = Collect(Return(std::string("hi")));
    EXPECT_EQ(*once.Values, (std::vector<std::string>{"hi"}));
    EXPECT_EQ(*once.Completions, 1);
}

TEST(Operators, TakeEndsItsSubscriptionEvenWhenTheSourceGivesAtOnce) {
    ReactiveProperty<int> level(1);
    // The property emits 1 while Subscribe is still running, before a handle has been returned.
    // First has to remember that it is finished and release the source once the subscription
    // exists.
    const auto first = Collect(level.First());
    EXPECT_FALSE(level.HasObservers());
    EXPECT_EQ(*first.Values, (Ints{1}));

    ReactiveCommand<int> command;
    const auto two = Collect(command.Take(2));
    command.Execute(1);
    // Take(0) has nothing to wait for, so Subscribe returns an empty handle, equal to a default
    // one.
    EXPECT_TRUE(command.Map([](int v) { return v; }).Take(0).Subscribe([] {}) == DisposableHandle());
    command.Execute(2);
    command.Execute(3);
    EXPECT_EQ(*two.Values, (Ints{1, 2}));
}

TEST(Operators, AThrowingStepDropsTheChainAndTellsItsSubscriber) {
    Testing::ExpectLog("bad level");
    ReactiveProperty<int> level(1);
    bool failed = false;
    Ints seen;
    level
        .Map([](int v) {
            if (v == 2) throw std::runtime_error("bad level");
            return v;
        })
        .Subscribe(Observer<int>{[&](int v) { seen.push_back(v); }, [&](std::exception_ptr) { failed = true; }, {}});
    // Map throws on 2: the error goes down to the subscriber and the whole chain leaves the
    // property, so 3 is not seen.
    level = 2;
    level = 3;
    EXPECT_EQ(seen, (Ints{1}));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(level.HasObservers());
}

TEST(Operators, MergeAndCombineLatest) {
    ReactiveCommand<int> a;
    ReactiveCommand<int> b;
    ReactiveProperty<int> level(4);
    ReactiveProperty<bool> hasClan(false);
    ReactiveProperty<std::string> name("x");

    const auto merged = Collect(Merge(a, b.Map([](int v) { return -v; })));
    // Both sources are properties, so a first result (4 > 4 or false, hence false) comes on
    // subscribing. Later changes emit even when the result stays the same, which gives true twice.
    const auto pair = Collect(CombineLatest(level, hasClan, [](int l, bool clan) { return l > 4 || clan; }));
    // Nothing can be combined until the command a has given a value. Execute(1) then yields x5
    // from 1 + 4, level 5 yields x6, and the new name yields y6.
    const auto triple = Collect(
        CombineLatest(a, level, name, [](int x, int l, const std::string& n) { return n + std::to_string(x + l); }));
    a.Execute(1);
    b.Execute(2);
    level = 5;
    hasClan = true;
    name = "y";

    EXPECT_EQ(*merged.Values, (Ints{1, -2}));
    EXPECT_EQ(*pair.Values, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(*triple.Values, (std::vector<std::string>{"x5", "x6", "y6"}));

    merged.Subscription.Dispose();
    pair.Subscription.Dispose();
    triple.Subscription.Dispose();
    // Disposing the merged stream only unsubscribes from a; the command itself goes on accepting
    // subscribers.
    EXPECT_FALSE(a.Map([](int v) { return v; }).Subscribe([] {}) == DisposableHandle());
    EXPECT_FALSE(level.HasObservers());
    EXPECT_FALSE(name.HasObservers());
}

TEST(Operators, SwitchFollowsTheNewestInnerStream) {
    enum class State { Offline, Loading, Online };
    ReactiveProperty<State> state(State::Offline);
    ReactiveProperty<int> players(3);
    const auto text = Collect(state
                                  .Map([&](State s) -> Observable<std::string> {
                                      if (s == State::Online) {
                                          // Each switch to Online subscribes to players afresh and
                                          // gets its current count at once, so "online 3" appears
                                          // without a change to players.
                                          return players.Map([](int n) { return "online " + std::to_string(n); });
                                      }
                                      return Return(std::string(s == State::Loading ? "loading" : ""));
                                  })
                                  .Switch());
    state = State::Online;
    players = 4;
    state = State::Loading;
    // Loading has replaced the inner stream, so this change must not produce "online 5".
    players = 5;
    EXPECT_FALSE(players.HasObservers());
    EXPECT_EQ(*text.Values, (std::vector<std::string>{"", "online 3", "online 4", "loading"}));

    state = State::Online;
    // Disposing while Online has to release both subscriptions, the outer one on state and the
    // inner one on players.
    text.Subscription.Dispose();
    EXPECT_FALSE(players.HasObservers());
    EXPECT_FALSE(state.HasObservers());
}

TEST(Operators, FromEventFollowsAnEngineEvent) {
    Event<> disconnected;
    Event<const std::string&> message;
    int disconnects = 0;
    const DisposableHandle handle = FromEvent(disconnected).Subscribe([&] { ++disconnects; });
    // The event passes a const reference, but the stream's element type is a plain std::string, so
    // the collected texts do not depend on the argument's lifetime.
    const auto texts = Collect(FromEvent(message));
    disconnected.Raise();
    message.Raise("hello");
    handle.Dispose();
    disconnected.Raise();
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(*texts.Values, (std::vector<std::string>{"hello"}));
}

TEST(Operators, AChangeThroughAChainAllocatesNothing) {
    ReactiveProperty<int> coins(0);
    ReactiveProperty<bool> vip(false);
    int total = 0;
    coins.Map([](int v) { return v / 2; })
        .DistinctUntilChanged()
        .Filter([](int v) { return v > 0; })
        .Subscribe([&](int v) { total += v; });
    CombineLatest(coins, vip, [](int c, bool v) { return v ? c : 0; }).Skip(1).Subscribe([&](int v) { total += v; });
    // Counting starts after the chains are built, since subscribing may allocate; only the changes
    // themselves must not.
    const Testing::AllocationCounter counter;
    for (int i = 1; i <= 10; ++i) coins = i;
    vip = true;
    EXPECT_EQ(counter.Count(), 0u);
    // The first chain adds 1 to 5, the distinct halves of 1 to 10 without 0. The second adds 0
    // while vip is false, then 10 when it turns true.
    EXPECT_EQ(total, 1 + 2 + 3 + 4 + 5 + 10);
}

}  // namespace
}  // namespace Mitosa::Rx
