#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "list_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;
using Binding::Elements::BaseListElement;

class InfinityListTest : public ListTest {
protected:
    void Build(std::string_view settings = "", std::string_view pivot = "0 1") {
        _root = &Place(ListScreen(InfiniteListObject("List", settings, pivot)));
        _rows = &Get<ListsModel>(*_root, "").Rows;
        _list = &Get<InfinityListBinding>(*_root, "List");
    }
    void Fill(int count, int height = 40) {
        for (int i = 0; i < count; ++i) _rows->Add(MakeRow(std::to_string(i), height));
        Frame();
    }
    /// The row that shows item `index`, or null when it has none.
    BaseListElement* RowOf(int index) const { return _list->SlotElement(index - _list->RentedFrom()); }
    /// The world y of the top edge of item `index`'s row.
    float TopOf(int index) const {
        const BaseListElement* row = RowOf(index);
        if (!row) return std::nanf("");
        const RectTransform& rect = *RectTransform::Of(row->Owner());
        return row->Owner().WorldPosition().y + (1.0f - rect.Pivot().y) * rect.Size().y * row->Owner().WorldScale().y;
    }
    int ChildrenOfContent() const { return static_cast<int>(_root->Find("List/Viewport/Content")->ChildCount()); }

    SceneObject* _root = nullptr;
    ListProperty<SizedRow>* _rows = nullptr;
    InfinityListBinding* _list = nullptr;
};

TEST_F(InfinityListTest, AShortListShowsEveryItemPlacedByTheContentsPivot) {
    // The viewport's top is at y 100; three rows of 40 leave 80 free, placed by the pivot.
    for (const auto& [pivot, top] :
         std::vector<std::pair<std::string, float>>{{"0 1", 100}, {"0 0.5", 60}, {"0 0", 20}}) {
        SCOPED_TRACE(pivot);
        Build("", pivot);
        Fill(3);
        EXPECT_EQ(_list->RentedFrom(), 0);
        EXPECT_EQ(_list->RentedTo(), 2);
        EXPECT_FLOAT_EQ(TopOf(0), top);
        EXPECT_FLOAT_EQ(TopOf(2), top - 80);
        Destroy(*_root);
        Frame();
    }
}

TEST_F(InfinityListTest, OnlyItemsInViewHaveRowsAndTheRowsComeFromAPool) {
    Build();
    Fill(50);
    EXPECT_EQ(_list->RentedFrom(), 0);
    EXPECT_EQ(_list->RentedTo(), 4);
    // Below the viewport is not in view: the viewport is 200 long, not the whole list.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(_rows->At(i)->Visible(), i < 5) << i;

    _list->SetContentPosition(100);
    Frame();
    EXPECT_EQ(_list->RentedFrom(), 2);
    EXPECT_EQ(_list->RentedTo(), 7);
    EXPECT_FLOAT_EQ(TopOf(2), 100 - 80 + 100);
    EXPECT_TRUE(_rows->At(7)->Visible());
    EXPECT_FALSE(_rows->At(1)->Visible());
    EXPECT_FALSE(_rows->At(8)->Visible());

    const int children = ChildrenOfContent();
    for (int step = 0; step < 40; ++step) {
        _list->SetContentPosition(static_cast<float>((step * 37) % 1800));
        Frame();
    }
    EXPECT_LE(ChildrenOfContent(), children + 1);
}

TEST_F(InfinityListTest, ItemsAboveTheViewChangingOrGoingLeaveTheVisibleRowsWhereTheyAre) {
    Build();
    Fill(30);
    _list->SetContentPosition(100);
    Frame();
    const float before = TopOf(3);

    // The item just above the view grows by 50.
    (*_rows)[1]->Height.SetValue(90);
    Frame();
    EXPECT_FLOAT_EQ(TopOf(3), before);
    EXPECT_FLOAT_EQ(_list->TotalHeight(), 30 * 40 + 50);

    // Removing an item above the window moves both ends of it: the same items, in as many slots.
    const Binding::IListProperty::Element third = _rows->At(3);
    _rows->RemoveAt(0);
    Frame();
    ASSERT_EQ(_rows->At(2), third);
    EXPECT_FLOAT_EQ(TopOf(2), before);
    for (int i = _list->RentedFrom(); i <= _list->RentedTo(); ++i) EXPECT_EQ(RowOf(i)->Data(), _rows->At(i)) << i;

    // An insertion above does the same.
    _rows->Insert(0, MakeRow("new", 60));
    Frame();
    EXPECT_FLOAT_EQ(TopOf(3), before);
}

TEST_F(InfinityListTest, ScrollingToAnItemBringsItsEndToTheViewportsEnd) {
    Build();
    for (int i = 0; i < 20; ++i) _rows->Add(MakeRow(std::to_string(i), i == 3 ? 300 : 40));
    Frame();
    // Taller than the viewport: its end, not its start, meets the viewport's end.
    _list->ScrollToElement(3, 0);
    EXPECT_FLOAT_EQ(_list->ContentPosition(), 120 + 300 - 200);
    // A small item further down ends on screen too.
    _list->ScrollToElement(10, 0);
    EXPECT_FLOAT_EQ(_list->ContentPosition(), 660 + 40 - 200);
    EXPECT_TRUE(_rows->At(10)->Visible());
    EXPECT_NE(RowOf(10), nullptr);
    // The last item: the list's end, never past it.
    _list->ScrollToElement(19, 0);
    EXPECT_FLOAT_EQ(_list->ContentPosition(), _list->TotalHeight() - 200);

    // A time below zero lets the distance decide: from the end back to the start is the whole list, one second.
    const float end = _list->ContentPosition();
    _list->ScrollToElement(0, -1);
    _engine.Step(0.1, 2);
    EXPECT_GT(_list->ContentPosition(), 0);
    EXPECT_LT(_list->ContentPosition(), end);
    _engine.Step(0.1, 8);
    EXPECT_FLOAT_EQ(_list->ContentPosition(), 0);
}

TEST_F(InfinityListTest, AListThatFollowsItsEndScrollsToNewItemsUntilTheUserDragsItAway) {
    Build(R"(_autoScroll="true")");
    // An empty list shows its end: filling it follows the items down.
    Fill(10);
    _engine.Step(0.1, 12);
    EXPECT_FLOAT_EQ(_list->ContentPosition(), 200);
    _rows->Add(MakeRow("new"));
    _engine.Step(0.1, 2);
    EXPECT_GT(_list->ContentPosition(), 200);
    EXPECT_LT(_list->ContentPosition(), 240);
    _engine.Step(0.1, 10);
    EXPECT_FLOAT_EQ(_list->ContentPosition(), 240);

    // A removal while it shows its end jumps to the new end at once.
    _rows->RemoveAt(0);
    EXPECT_FLOAT_EQ(_list->ContentPosition(), 200);

    // Dragged away, it no longer follows.
    PointerEventData data;
    _list->OnBeginDrag(data);
    _list->OnEndDrag(data);
    _list->SetContentPosition(50);
    Frame();
    _rows->Add(MakeRow("later"));
    _engine.Step(0.1, 12);
    EXPECT_NEAR(_list->ContentPosition(), 50, 1);
}

TEST_F(InfinityListTest, ClearingGivesEveryRowBackAndReturnsToTheStart) {
    Build();
    Fill(30);
    _list->SetContentPosition(300);
    Frame();
    _rows->Clear();
    Frame();
    EXPECT_FLOAT_EQ(_list->ContentPosition(), 0);
    EXPECT_LT(_list->RentedTo(), _list->RentedFrom());
    const SceneObject& content = *_root->Find("List/Viewport/Content");
    for (std::size_t i = 0; i < content.ChildCount(); ++i) EXPECT_FALSE(content.Child(i)->ActiveSelf()) << i;

    // New items after a clear are measured and shown.
    _rows->SetValue({MakeRow("a", 30), MakeRow("b", 50)});
    Frame();
    EXPECT_FLOAT_EQ(_list->TotalHeight(), 80);
    EXPECT_EQ(_list->RentedTo(), 1);
}

TEST_F(InfinityListTest, AnItemThatLeavesBeforeItIsMeasuredIsNeitherMeasuredNorKept) {
    Build();
    Fill(3);
    Row passing = MakeRow("passing", 55);
    _rows->Add(passing);
    _rows->RemoveAt(3);
    Row replaced = MakeRow("replaced", 65);
    _rows->Add(replaced);
    _rows->Set(3, MakeRow("instead"));
    Frame();
    EXPECT_EQ(passing->Size, Vector2(0.0f));
    EXPECT_EQ(replaced->Size, Vector2(0.0f));
    EXPECT_EQ(passing.use_count(), 1);
    EXPECT_EQ(replaced.use_count(), 1);
    EXPECT_FLOAT_EQ(_list->TotalHeight(), 4 * 40);
}

TEST_F(InfinityListTest, AChangedItemIsMeasuredAgainAndGetsARowAnew) {
    Build();
    Fill(5);
    BaseListElement* old = RowOf(1);
    _rows->Set(1, MakeRow("wide", 70));
    Frame();
    EXPECT_FLOAT_EQ(_list->TotalHeight(), 4 * 40 + 70);
    EXPECT_EQ(RowOf(1)->Data(), _rows->At(1));
    EXPECT_EQ(Get<TextView>(RowOf(1)->Owner(), "Label").Shown.back(), "wide");
    EXPECT_FALSE(old->Owner().ActiveSelf() && old->Data() == _rows->At(1) && old != RowOf(1));
}

TEST_F(InfinityListTest, InReverseTheFirstItemStandsAtTheBottomUpright) {
    Build(R"(_reverseMode="true")");
    Fill(3);
    EXPECT_LT(RowOf(0)->Owner().WorldPosition().y, RowOf(1)->Owner().WorldPosition().y);
    EXPECT_GT(RowOf(0)->Owner().WorldScale().y, 0);
}

TEST_F(InfinityListTest, ARowOfItemsScrollsForwardAsItsContentMovesLeft) {
    _root = &Place(ListScreen(R"(<Object name="List">
    <RectTransform _sizeDelta="300 200"/>
    <InfinityListBinding Path="Rows" Content="@Viewport/Content" Viewport="@Viewport"
                         ElementTemplate="@Viewport/Content/Row" LayoutType="Horizontal"/>
    <Object name="Viewport">
      <RectTransform _anchorMin="0 0" _anchorMax="1 1" _sizeDelta="0 0"/>
      <Object name="Content">
        <RectTransform _anchorMin="0 0" _anchorMax="0 1" _pivot="0 1" _sizeDelta="0 0"/>
        <Object name="Row" active="false">
          <RectTransform _anchorMin="0 0" _anchorMax="0 1" _sizeDelta="40 0"/>
          <CommonListElement SizeAffectors="."/>
          <RowHeight Path="Height" Axis="0"/>
        </Object>
      </Object>
    </Object>
  </Object>)"));
    _rows = &Get<ListsModel>(*_root, "").Rows;
    _list = &Get<InfinityListBinding>(*_root, "List");
    Fill(20);
    EXPECT_FLOAT_EQ(_list->TotalHeight(), 800);
    EXPECT_EQ(_list->RentedTo(), 7);
    const auto leftOf = [this](int index) {
        const BaseListElement* row = RowOf(index);
        const RectTransform& rect = *RectTransform::Of(row->Owner());
        return row->Owner().WorldPosition().x - rect.Pivot().x * rect.Size().x;
    };
    EXPECT_FLOAT_EQ(leftOf(0), -150);
    EXPECT_FLOAT_EQ(leftOf(3), -30);

    _list->SetContentPosition(100);
    Frame();
    EXPECT_FLOAT_EQ(RectTransform::Of(*_root->Find("List/Viewport/Content"))->AnchoredPosition().x, -100);
    EXPECT_EQ(_list->RentedFrom(), 2);
    EXPECT_EQ(_list->RentedTo(), 9);
    EXPECT_FLOAT_EQ(leftOf(2), -170);
    EXPECT_FALSE(_rows->At(1)->Visible());
    EXPECT_TRUE(_rows->At(9)->Visible());
    _list->ScrollToElement(15, 0);
    EXPECT_FLOAT_EQ(_list->ContentPosition(), 600 + 40 - 300);
}

TEST_F(InfinityListTest, AListWithoutItsContentSaysSoWithItsPath) {
    ExpectLog("Root/List.Content || Viewport cant be null");
    Place(ListScreen(R"(<Object name="List"><RectTransform/><InfinityListBinding Path="Rows"/></Object>)"));
    Frame();
}

}  // namespace
}  // namespace Mitosa::Testing
