/*
 * Checks the group and the single slot that own disposables, by recording what gets released and
 * in what order. Each handle made by Released appends its number to `Order` when it is released.
 * Comparing that list shows the sequence, and also that nothing was released twice or left out.
 */
#include "foundation/rx/composite_disposable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/rx/serial_disposable.h"

namespace Mitosa::Rx {
namespace {

struct Released {
    std::vector<int> Order;
    DisposableHandle Make(int id) {
        // The action refers back to this object, so it must outlive the handles. The tests
        // therefore declare it before the group, which is destroyed first.
        return MakeDisposable([this, id] { Order.push_back(id); });
    }
};

TEST(CompositeDisposable, ClearKeepsTheGroupOpenAndDisposeClosesIt) {
    Released released;
    CompositeDisposable group;
    released.Make(1).AddTo(group);
    released.Make(2).AddTo(group);
    EXPECT_EQ(group.Count(), 2u);

    group.Clear();
    EXPECT_EQ(released.Order, (std::vector<int>{1, 2}));
    EXPECT_EQ(group.Count(), 0u);
    released.Make(3).AddTo(group);
    EXPECT_EQ(group.Count(), 1u);

    group.Dispose();
    group.Dispose();
    // A closed group keeps nothing: 4 is released as soon as it is added.
    released.Make(4).AddTo(group);
    EXPECT_EQ(released.Order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(group.Count(), 0u);
    EXPECT_TRUE(group.IsDisposed());
    group.Add({});  // An empty handle is nothing to release.
}

TEST(CompositeDisposable, RemoveReleasesOnlyMembersAndCompactionKeepsTheOrder) {
    Released released;
    CompositeDisposable group;
    std::vector<DisposableHandle> handles;
    // AddTo returns the handle, so the test can keep it for the removals below.
    for (int i = 0; i < 100; ++i) handles.push_back(released.Make(i).AddTo(group));

    // A stranger is neither removed nor released. Dropping its handle does not run the action
    // either.
    EXPECT_FALSE(group.Remove(released.Make(-1)));
    EXPECT_TRUE(released.Order.empty());
    for (int i = 0; i < 100; ++i) {
        // Takes out 66 of 100 members, leaving 0, 3, 6 and so on up to 99, to make the group close
        // its gaps.
        if (i % 3 != 0) EXPECT_TRUE(group.Remove(handles[i]));
    }
    // A member that was already removed counts as a stranger.
    EXPECT_FALSE(group.Remove(handles[1]));
    EXPECT_FALSE(group.Contains(handles[1]));
    EXPECT_TRUE(group.Contains(handles[3]));

    std::vector<DisposableHandle> expected;
    for (int i = 0; i < 100; i += 3) expected.push_back(handles[i]);
    EXPECT_EQ(group.Members(), expected);
    EXPECT_EQ(group.Count(), expected.size());
}

TEST(CompositeDisposable, AThrowingMemberStopsDisposeButNotDisposeTryCatchAll) {
    for (const bool tryAll : {false, true}) {
        Released released;
        CompositeDisposable group;
        released.Make(1).AddTo(group);
        MakeDisposable([] { throw std::runtime_error("member failed"); }).AddTo(group);
        released.Make(3).AddTo(group);
        if (tryAll) {
            // Swallows the exception and goes on to 3, where plain Dispose lets it out and leaves
            // 3 unreleased. The group ends up closed either way.
            group.DisposeTryCatchAll();
            EXPECT_EQ(released.Order, (std::vector<int>{1, 3}));
        } else {
            EXPECT_THROW(group.Dispose(), std::runtime_error);
            EXPECT_EQ(released.Order, (std::vector<int>{1}));
        }
        EXPECT_TRUE(group.IsDisposed());
    }
}

TEST(CompositeDisposable, AMemberMayChangeTheGroupWhileItIsReleased) {
    Released released;
    CompositeDisposable group;
    // Adds 9 while Clear is running. Clear must not release it as well, so it stays in the group.
    MakeDisposable([&] { released.Make(9).AddTo(group); }).AddTo(group);
    group.Clear();
    EXPECT_EQ(group.Count(), 1u);
    {
        CompositeDisposable dying;
        // Leaving the scope releases 5 through the group's destructor, while 9 is still held by
        // the outer group.
        released.Make(5).AddTo(dying);
    }
    EXPECT_EQ(released.Order, (std::vector<int>{5}));
}

TEST(SerialDisposable, ReplacingReleasesTheOldAndDisposingReleasesWhatComesLater) {
    Released released;
    SerialDisposable slot;
    slot.Set(released.Make(1));
    // AddTo on a slot replaces its content, which releases 1.
    released.Make(2).AddTo(slot);
    EXPECT_EQ(released.Order, (std::vector<int>{1}));
    slot.Dispose();
    // The disposed slot releases 3 at once and stays empty.
    slot.Set(released.Make(3));
    EXPECT_EQ(released.Order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(slot.Get());
}

}  // namespace
}  // namespace Mitosa::Rx
