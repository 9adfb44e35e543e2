/*
 * Covers a list rented from a static pool per item type, and a wrapper that shows a vector of
 * derived pointers as base pointers. A rented list goes back to the pool through Return or when
 * its handle is dropped, and comes out again with a Count of 0. Indexing is bounded by Capacity,
 * not Count, which lets the tests look at slots left over after removal.
 */
#include "foundation/collections/pooled_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/collections/covariant_list_wrapper.h"

namespace Mitosa::Tools {
namespace {

TEST(PooledList, RentsFromThePoolAndReturnsOnce) {
    // A type local to the test gives it a pool of its own, so no other test can change the counts.
    struct Tag {
        int Value = 0;
        bool operator==(const Tag&) const = default;
    };
    auto first = PooledList<Tag>::Rent(0);
    EXPECT_GE(first->Capacity(), 32u);
    first->Add({1});
    PooledList<Tag>* const object = first.get();
    const std::size_t before = PooledList<Tag>::PooledCount();
    PooledList<Tag>::Return(std::move(first), true);
    // The handle is already moved from, so this call must not pool the same list twice.
    PooledList<Tag>::Return(std::move(first), true);
    EXPECT_EQ(PooledList<Tag>::PooledCount(), before + 1);
    auto again = PooledList<Tag>::Rent(4);
    EXPECT_EQ(again.get(), object);
    EXPECT_EQ(again->Count(), 0);
}

TEST(PooledList, KeepsAtMostEightListsAndDroppedHandlesReturnTheirList) {
    struct Tag {
        bool operator==(const Tag&) const = default;
    };
    std::vector<PooledList<Tag>::Rented> lists;
    for (int i = 0; i < 9; ++i) lists.push_back(PooledList<Tag>::Rent());
    lists.clear();
    EXPECT_EQ(PooledList<Tag>::PooledCount(), 8u);
}

TEST(PooledList, GrowsBeforeTheLastSlotAndKeepsItemsInOrder) {
    auto list = PooledList<int>::Rent(32);
    ASSERT_EQ(list->Capacity(), 32u);
    for (int i = 0; i < 31; ++i) list->Add(i);
    const int* storage = list->begin();
    EXPECT_EQ(list->Capacity(), 32u);
    // With 31 items in 32 slots one is still free, yet this insert moves the storage: the list
    // grows as soon as an item would take the last slot.
    list->Insert(0, -1);
    EXPECT_NE(list->begin(), storage);
    ASSERT_EQ(list->Count(), 32);
    for (int i = 0; i < 32; ++i) EXPECT_EQ((*list)[i], i - 1);
    list->Insert(5, 100);
    EXPECT_EQ((*list)[5], 100);
    EXPECT_EQ((*list)[6], 4);
}

TEST(PooledList, EditsSearchesAndSorts) {
    auto list = PooledList<std::string>::Rent(8, true);
    for (const char* word : {"pear", "fig", "apple", "kiwi"}) list->Add(word);
    EXPECT_EQ(list->IndexOf("apple"), 2);
    EXPECT_FALSE(list->Contains("plum"));
    EXPECT_TRUE(list->Remove("fig"));
    EXPECT_FALSE(list->Remove("fig"));
    list->RemoveAt(0);
    // After the removal apple and kiwi sit at 0 and 1, so index 2 is the vacated slot.
    EXPECT_EQ((*list)[2], "") << "a list rented with clearing resets the freed slot";
    list->Add("banana");
    list->Sort([](const std::string& a, const std::string& b) { return a.compare(b); });
    EXPECT_EQ(std::vector<std::string>(list->begin(), list->end()),
              (std::vector<std::string>{"apple", "banana", "kiwi"}));
    std::vector<std::string> copy(4);
    // Three items from offset 1 just fill the four slots; from offset 2 they would need five.
    list->CopyTo(copy, 1);
    EXPECT_EQ(copy, (std::vector<std::string>{"", "apple", "banana", "kiwi"}));
    EXPECT_THROW(list->CopyTo(copy, 2), std::out_of_range);
    EXPECT_THROW((void)(*list)[static_cast<int>(list->Capacity())], std::out_of_range);
}

TEST(PooledList, ClearWithoutTheFlagLeavesTheOldItemsInTheStorage) {
    auto list = PooledList<int>::Rent(0, false);
    list->Add(7);
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ((*list)[0], 7);
}

struct Shape {
    // The virtual destructor makes Shape polymorphic, which a checked dynamic_cast down to Circle
    // needs.
    virtual ~Shape() = default;
};
struct Circle : Shape {};
struct Square : Shape {};

TEST(CovariantIListWrapper, ViewsDerivedItemsAsTheBaseAndRefusesChanges) {
    Circle a, b;
    Square square;
    std::vector<Circle*> circles{&a, nullptr};
    CovariantIListWrapper<Shape, Circle> view(circles);
    EXPECT_EQ(view.Count(), 2);
    EXPECT_EQ(view[0], &a);
    // Replacing an item writes through to circles, while the calls below that would change the
    // length throw.
    view.Set(1, &b);
    EXPECT_EQ(circles[1], &b);
    EXPECT_EQ(view.IndexOf(&b), 1);
    EXPECT_THROW(view.Set(0, &square), std::bad_cast);
    EXPECT_THROW((void)view.Contains(&square), std::bad_cast);
    try {
        view.Add(&a);
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "CovariantIListWrapper> Add not allowed");
    }
    EXPECT_THROW(view.Clear(), std::logic_error);
    EXPECT_THROW(view.RemoveAt(0), std::logic_error);
}

}  // namespace
}  // namespace Mitosa::Tools
