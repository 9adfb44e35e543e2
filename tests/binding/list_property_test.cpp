/*
 * Pins down which events a list property raises, in which order, and what an item model offers to
 * bindings. The fixture subscribes to the list before a test touches it and writes each event as a
 * word or two into one log, so order across different events can be compared. Tests clear that log
 * between steps to look at one edit at a time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding_fixture.h"

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;
using testing::ElementsAre;

/// Writes down every event of a list as text.
class ListTest : public BindingTest {
protected:
    // The handlers share one log, so an extra, missing or reordered event fails a comparison.
    // Indices are written as the event reports them.
    ListTest() {
        Watch(_list.OnElementAdded, [this](const auto&) { _log.push_back("added"); });
        Watch(_list.OnElementInserted, [this](int i, const auto&) { _log.push_back("inserted " + std::to_string(i)); });
        Watch(_list.OnElementRemoved, [this](int i) { _log.push_back("removed " + std::to_string(i)); });
        Watch(_list.OnElementChanged, [this](int i, const auto&) { _log.push_back("changed " + std::to_string(i)); });
        Watch(_list.OnElementMoved,
              [this](int from, int to) { _log.push_back("moved " + std::to_string(from) + " " + std::to_string(to)); });
        Watch(_list.OnClear, [this] { _log.push_back("clear"); });
        Watch(_list.CountChanged, [this] { _log.push_back("count"); });
        _list.SubscribeOnValueChanged([this] { _log.push_back("value"); });
        // This one is assigned, not subscribed, and is called with true before an in-place edit
        // and false after it.
        _list.OnChangeValueProcess = [this](bool start) { _log.push_back(start ? "begin" : "end"); };
    }

    template <class E, class F>
    void Watch(E& event, F handler) {
        event.Subscribe(handler);
    }

    // Makes a row that logs its own departure, which tells which item left where "removed 2" tells
    // only the place. The handler keeps the pointer `name`, not a copy, so pass a string that
    // outlives the row, such as a literal.
    std::shared_ptr<RowModel> Row(const char* name) {
        auto row = std::make_shared<RowModel>();
        row->Name.SetValue(name);
        row->OnRemove.Subscribe([this, name](BaseListElementData&) { _log.push_back(std::string("left ") + name); });
        return row;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < _list.Count(); ++i) names.push_back(_list[i]->Name.Value().value_or(""));
        return names;
    }

    ListProperty<RowModel> _list;
    std::vector<std::string> _log;
};

// Filling an empty list or emptying a full one is a reset: "clear", "count", "value", with no
// event per item. Going from one filled sequence to another is edited place by place between
// "begin" and "end", without "value".
TEST_F(ListTest, ANewSequenceRebuildsAnEmptyListAndEditsAFullOneInPlace) {
    const auto a = Row("A");
    const auto b = Row("B");
    const auto c = Row("C");
    _list.SetValue({a, b, c});
    EXPECT_THAT(_log, ElementsAre("clear", "count", "value"));

    _log.clear();
    _list.SetValue({a, b});
    EXPECT_THAT(_log, ElementsAre("begin", "left C", "removed 2", "count", "end"));

    _log.clear();
    _list.SetValue({b, a});
    // Each place is replaced in turn, so A is reported as leaving place 0 although it comes back
    // at place 1. The length stays two, so there is no "count".
    EXPECT_THAT(_log, ElementsAre("begin", "left A", "changed 0", "left B", "changed 1", "end"));
    EXPECT_THAT(Names(), ElementsAre("B", "A"));

    _log.clear();
    _list.SetValue({});
    EXPECT_THAT(_log, ElementsAre("clear", "count", "value"));
    _log.clear();
    // Clearing an already empty list raises nothing.
    _list.Clear();
    EXPECT_TRUE(_log.empty());
}

// While the swap runs, B briefly stands in both places before its old one is overwritten. Its
// click forwarding must survive that without being lost or doubled.
TEST_F(ListTest, ElementsSwappedByASequenceStillForwardEachClickOnce) {
    std::vector<std::string> clicks;
    _list.OnClick = [&](RowModel& row) { clicks.push_back(*row.Name.Value()); };
    const auto a = Row("A");
    const auto b = Row("B");
    _list.SetValue({a, b});
    _list.SetValue({b, a});
    a->ClickFromUI();
    b->ClickFromUI();
    _list.RemoveAt(0);
    // B was at index 0 and has just been removed, so this click must add nothing to the two above.
    b->ClickFromUI();
    EXPECT_THAT(clicks, ElementsAre("A", "B"));
}

TEST_F(ListTest, EditsRaiseTheirEventsAndIgnoreIndicesOutside) {
    auto first = _list.Add();
    first->Name.SetValue("A");
    _list.Add(Row("C"));
    _list.Insert(1, Row("B"));
    // An index outside the list is ignored without an event, and reading there gives null.
    _list.RemoveAt(5);
    EXPECT_EQ(_list[5], nullptr);
    // A move to the same place is still reported, while the sort below reorders the items without
    // any event in the log.
    _list.Move(1, 1);
    // Turns A, B, C into B, C, A, so the sort has something to put right.
    _list.Move(0, 2);
    _list.Sort([](const RowModel& x, const RowModel& y) { return *x.Name.Value() < *y.Name.Value(); });
    EXPECT_THAT(Names(), ElementsAre("A", "B", "C"));
    EXPECT_THAT(_log, ElementsAre("added", "count", "added", "count", "inserted 1", "count", "moved 1 1", "moved 0 2"));
}

TEST_F(ListTest, AnItemModelsVisibilityFlagsAreBindableByTheirPrivateNames) {
    auto row = _list.Add();
    EXPECT_NE(row->GetProperty("_visible"), nullptr);
    EXPECT_NE(row->GetProperty("Name"), nullptr);
    // Size is a member of the item model but not a property that can be found by name.
    EXPECT_EQ(row->GetProperty("Size"), nullptr);

    struct Case {
        // Min and Max are the item's extent, set against a viewport from 0 to 100; Scope widens
        // that viewport for the InScope test only.
        float Min, Max, Scope;
        OffScreenModes Mode;
        bool Visible, InScope;
    };
    for (const Case& c : {Case{50, 150, 0, static_cast<OffScreenModes>(38), true, true},
                          Case{120, 170, 0, static_cast<OffScreenModes>(12), false, false},
                          Case{120, 170, 30, static_cast<OffScreenModes>(44), false, true},
                          Case{10, 90, 0, OffScreenModes::OnScreen, true, true}}) {
        // One row serves all cases, so each call must replace the flags left by the last. The item
        // at 120 to 170 is out of scope with a margin of 0, but in scope with 30, which reaches to
        // 130.
        row->UpdateOffScreen(0, 100, c.Min, c.Max, c.Scope);
        EXPECT_EQ(row->OffScreenMode, c.Mode) << c.Min << ".." << c.Max;
        EXPECT_EQ(row->Visible(), c.Visible) << c.Min << ".." << c.Max;
        EXPECT_EQ(row->InScope(), c.InScope) << c.Min << ".." << c.Max;
    }
    // The viewport's centre is 50 and the item starts exactly there: touching the centre is not
    // crossing it.
    row->UpdateOffScreen(0, 100, 50, 150, 0);
    EXPECT_FALSE(row->IntersectViewportCenter());
}

}  // namespace
}  // namespace Mitosa::Testing
