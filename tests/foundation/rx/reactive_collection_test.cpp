/*
 * Records the change events of an observable list and dictionary as text lines and compares the
 * whole sequence. Each mutating call notifies its subscribers before it returns, so the log shows
 * both the order of the events and, for the list, the contents each subscriber could see. Count
 * events form a separate stream that follows the add, remove or reset event and stays silent when
 * the size is unchanged.
 */
#include "foundation/rx/reactive_collection.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/rx/composite_disposable.h"
#include "foundation/rx/reactive_dictionary.h"

namespace Mitosa::Rx {
namespace {

using Log = std::vector<std::string>;

/// Writes every event of a collection as a line, with what the collection holds at that moment.
struct CollectionLog {
    // The callbacks capture this, so the log must not be copied or moved while subscribed, and it
    // holds the collection by reference, so the collection has to outlive it.
    explicit CollectionLog(const ReactiveCollection<std::string>& items) : Items(items) {
        items.ObserveAdd()
            .Subscribe([this](const auto& e) { Write(fmt::format("add {} {}", e.Index, e.Value)); })
            .AddTo(Disposables);
        items.ObserveRemove()
            .Subscribe([this](const auto& e) { Write(fmt::format("remove {} {}", e.Index, e.Value)); })
            .AddTo(Disposables);
        items.ObserveReplace()
            .Subscribe(
                [this](const auto& e) { Write(fmt::format("replace {} {}>{}", e.Index, e.OldValue, e.NewValue)); })
            .AddTo(Disposables);
        items.ObserveMove()
            .Subscribe([this](const auto& e) { Write(fmt::format("move {}>{} {}", e.OldIndex, e.NewIndex, e.Value)); })
            .AddTo(Disposables);
        items.ObserveReset().Subscribe([this] { Write("reset"); }).AddTo(Disposables);
        // The argument true asks for the current count on subscribing, which is where the leading
        // "count 0" comes from.
        items.ObserveCountChanged(true)
            .Subscribe([this](std::size_t count) { Lines.push_back(fmt::format("count {}", count)); })
            .AddTo(Disposables);
    }

    // Formatting Items inside the callback shows that the change is already in place when the
    // event arrives.
    void Write(const std::string& line) { Lines.push_back(fmt::format("{} [{}]", line, fmt::join(Items, ","))); }

    const ReactiveCollection<std::string>& Items;
    Log Lines;
    CompositeDisposable Disposables;
};

TEST(ReactiveCollection, TellsEachChangeAfterItIsMade) {
    ReactiveCollection<std::string> items;
    CollectionLog log(items);
    items.Add("a");
    items.Add("b");
    items.Insert(0, "c");
    // Storing an equal value still counts as a replacement and is reported as a>a.
    items.Set(1, "a");
    // The target index is the position after the move: [c,a,b] becomes [a,b,c]. The size stays the
    // same, so no count line follows.
    items.Move(0, 2);
    EXPECT_TRUE(items.Remove("a"));
    EXPECT_FALSE(items.Remove("zz"));
    items.RemoveAt(0);
    items.Clear();
    // Clearing an empty collection reports a reset again, but no count, as that was already 0.
    items.Clear();
    EXPECT_EQ(log.Lines, (Log{"count 0", "add 0 a [a]", "count 1", "add 1 b [a,b]", "count 2", "add 0 c [c,a,b]",
                              "count 3", "replace 1 a>a [c,a,b]", "move 0>2 c [a,b,c]", "remove 0 a [b,c]", "count 2",
                              "remove 0 b [c]", "count 1", "reset []", "count 0", "reset []"}));

    // The collection is empty here, so index 0 has no item to remove or set, and 1 lies beyond the
    // end for an insert.
    EXPECT_THROW(items.RemoveAt(0), std::out_of_range);
    EXPECT_THROW(items.Insert(1, "x"), std::out_of_range);
    EXPECT_THROW(items.Set(0, "x"), std::out_of_range);
}

TEST(ReactiveCollection, DisposeCompletesEveryStream) {
    ReactiveCollection<int> items;
    int completed = 0;
    const auto count = [&] { ++completed; };
    // Only the completion callback is filled in; the empty value and error callbacks have to be
    // accepted.
    items.ObserveAdd().Subscribe(Observer<CollectionAddEvent<int>>{{}, {}, count});
    items.ObserveReset().Subscribe(Observer<Unit>{{}, {}, count});
    items.ObserveCountChanged().Subscribe(Observer<std::size_t>{{}, {}, count});
    items.Dispose();
    EXPECT_EQ(completed, 3);
}

TEST(ReactiveDictionary, KeepsInsertionOrderAndTellsReplacementsOfEqualValues) {
    ReactiveDictionary<std::string, int> boosts;
    Log log;
    CompositeDisposable disposables;
    boosts.ObserveAdd()
        .Subscribe([&](const auto& e) { log.push_back(fmt::format("add {}={}", e.Key, e.Value)); })
        .AddTo(disposables);
    boosts.ObserveRemove()
        .Subscribe([&](const auto& e) { log.push_back(fmt::format("remove {}={}", e.Key, e.Value)); })
        .AddTo(disposables);
    boosts.ObserveReplace()
        .Subscribe(
            [&](const auto& e) { log.push_back(fmt::format("replace {}={}>{}", e.Key, e.OldValue, e.NewValue)); })
        .AddTo(disposables);
    boosts.ObserveReset().Subscribe([&] { log.push_back("reset"); }).AddTo(disposables);
    boosts.ObserveCountChanged(false)
        .Subscribe([&](std::size_t count) { log.push_back(fmt::format("count {}", count)); })
        .AddTo(disposables);

    boosts.Add("speed", 1);
    boosts.Set("mass", 2);
    boosts.Set("speed", 3);
    // An equal value is reported too, as speed=3>3. Neither this nor the previous call moves
    // "speed" from its first place in the iteration order.
    boosts.Set("speed", 3);
    // Add refuses an existing key and leaves the stored value alone: "mass" is still 2 below, and
    // the log gains no line. Set is the call that overwrites.
    EXPECT_THROW(boosts.Add("mass", 9), std::invalid_argument);

    std::vector<std::string> order;
    for (const auto& [key, value] : boosts) order.push_back(fmt::format("{}={}", key, value));
    EXPECT_EQ(order, (Log{"speed=3", "mass=2"}));
    // Lookup returns a pointer, null for a missing key, so it must be tested before it is
    // dereferenced.
    ASSERT_NE(boosts.TryGetValue("mass"), nullptr);
    EXPECT_EQ(*boosts.TryGetValue("mass"), 2);
    EXPECT_EQ(boosts.TryGetValue("size"), nullptr);

    EXPECT_TRUE(boosts.Remove("speed"));
    EXPECT_FALSE(boosts.Remove("speed"));
    boosts.Clear();
    EXPECT_EQ(log, (Log{"add speed=1", "count 1", "add mass=2", "count 2", "replace speed=1>3", "replace speed=3>3",
                        "remove speed=3", "count 1", "reset", "count 0"}));

    // Starting at -1 makes the 0 below a proof that the count was delivered on subscribing.
    int current = -1;
    boosts.ObserveCountChanged(true).Subscribe([&](std::size_t count) { current = static_cast<int>(count); });
    EXPECT_EQ(current, 0);
}

}  // namespace
}  // namespace Mitosa::Rx
