/*
 * Checks a doubly linked list whose nodes are handed out as shared handles, through insertion,
 * disposal and walking. Dispose unlinks a node while handles or an enumerator may still hold it,
 * so the tests also probe what a stale node or cursor does next. Values reads the list in both
 * directions, so a broken back link fails whichever test calls it.
 */
#include "foundation/collections/linked_list_with_insert.h"

#include <gtest/gtest.h>

#include <vector>

namespace Mitosa::Tools {
namespace {

using List = LinkedListWithInsert<int>;

std::vector<int> Values(const List& list) {
    std::vector<int> values(list.begin(), list.end());
    std::vector<int> backwards;
    for (auto* node = list.Last(); node; node = node->Previous()) backwards.insert(backwards.begin(), node->Value);
    EXPECT_EQ(values, backwards) << "the links back disagree with the links forward";
    return values;
}

TEST(LinkedListWithInsert, InsertsAfterTheChosenNodeOrAtTheEnd) {
    List list;
    const auto one = list.InsertAfter(1);
    EXPECT_EQ(list.First(), one.get());
    EXPECT_EQ(list.Last(), one.get());
    const auto three = list.InsertAfter(3);
    const auto four = list.InsertAfter(4, three);
    EXPECT_EQ(list.Last(), four.get());
    (void)list.InsertAfter(2, one);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4}));

    // A disposed anchor no longer marks a place, so the 5 goes to the end. A node of another list,
    // used below, is treated the same way.
    four->Dispose();
    (void)list.InsertAfter(5, four);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 5}));

    List other;
    (void)other.InsertAfter(6, one);
    EXPECT_EQ(Values(other), (std::vector<int>{6}));
}

TEST(LinkedListWithInsert, DisposingUnlinksOnceAndMovesTheEnds) {
    List list;
    const auto a = list.InsertAfter(1);
    const auto b = list.InsertAfter(2);
    const auto c = list.InsertAfter(3);
    a->Dispose();
    EXPECT_EQ(list.First(), b.get());
    c->Dispose();
    EXPECT_EQ(list.Last(), b.get());
    // Repeated Dispose calls must leave b and both list ends alone.
    c->Dispose();
    a->Dispose();
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_EQ(a->Next(), nullptr);
    EXPECT_EQ(Values(list), (std::vector<int>{2}));
    b->Dispose();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Last(), nullptr);
}

TEST(LinkedListWithInsert, AWalkSeesChangesAroundItsCursor) {
    List list;
    std::vector<List::Handle> nodes;
    for (int i = 1; i <= 4; ++i) nodes.push_back(list.InsertAfter(i));

    std::vector<int> seen;
    auto walk = list.GetEnumerator();
    while (walk.MoveNext()) {
        seen.push_back(walk.Current());
        // The new node lies ahead of the cursor, so it is visited next; the 3 is disposed before
        // the walk gets there and is skipped.
        if (walk.Current() == 1) (void)list.InsertAfter(10, walk.CurrentNode());
        if (walk.Current() == 10) nodes[2]->Dispose();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2, 4}));
    // Past the end, Current falls back to the default int.
    EXPECT_EQ(walk.Current(), 0);

    seen.clear();
    walk.Reset();
    while (walk.MoveNext()) {
        seen.push_back(walk.Current());
        // Disposing the node under the cursor cuts its link forward, so the walk stops before 2
        // and 4.
        if (walk.Current() == 10) walk.CurrentNode()->Dispose();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 10}));
}

TEST(LinkedListWithInsert, ANodeDisposedDuringTheWalkStaysAliveUntilTheCursorMoves) {
    auto list = std::make_unique<List>();
    (void)list->InsertAfter(1);
    (void)list->InsertAfter(2);
    int visits = 0;
    for (auto walk = list->GetEnumerator(); walk.MoveNext();) {
        ++visits;
        walk.CurrentNode()->Dispose();  // the list held the only other reference
        EXPECT_EQ(walk.Current(), 1);
    }
    EXPECT_EQ(visits, 1);
}

TEST(LinkedListWithInsert, HandlesOutliveTheListAndALongListEndsWithoutRecursion) {
    List::Handle kept;
    {
        List list;
        kept = list.InsertAfter(1);
        // Freeing 200001 nodes through nested destructor calls could exhaust the stack, so the
        // list has to take them apart in a loop.
        for (int i = 0; i < 200000; ++i) (void)list.InsertAfter(i);
    }
    EXPECT_TRUE(kept->IsDisposed());
    kept->Dispose();
}

}  // namespace
}  // namespace Mitosa::Tools
