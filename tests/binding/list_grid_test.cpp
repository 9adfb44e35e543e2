/*
 * Checks how a virtualised grid lays out, recycles and scrolls its cells, and how a column fitter
 * picks the grid's column count. Build places a screen and keeps raw pointers to its model list,
 * grid and content. Fill then adds rows and runs one frame, after which the tests compare cells,
 * sizes and positions with figures worked out from viewport, cell and spacing. The fitter tests
 * reuse Fill and the cell count but place their own page, so Fill must follow whichever builder a
 * test uses.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "list_fixture.h"

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;
using Binding::Elements::BaseListElement;

class InfinityGridTest : public ListTest {
protected:
    // `settings` is pasted into the grid binding's tag as extra attributes. With no column count
    // given, the 520 width holds five cells of 100, and the 20 left over makes no sixth.
    void Build(std::string_view settings) {
        _root = &Place(ListScreen(fmt::format(R"(<Object name="Grid">
    <RectTransform _sizeDelta="520 500"/>
    <ScrollRect Content="@Content" Horizontal="false" Inertia="false"/>
    <InfinityGridListBinding Path="Rows" ElementTemplate="@Content/Cell" {}/>
    <Object name="Content">
      <RectTransform _anchorMin="0 1" _anchorMax="1 1" _pivot="0 1" _sizeDelta="0 0"/>
      <Object name="Cell" active="false">
        <RectTransform _anchorMin="0 1" _anchorMax="0 1" _sizeDelta="100 100"/>
        <CommonListElement/>
        <Object name="Label"><TextView Path="Name"/></Object>
      </Object>
    </Object>
  </Object>)",
                                              settings)));
        // The empty path finds the model on the root itself, where ListScreen puts it.
        _rows = &Get<ListsModel>(*_root, "").Rows;
        _grid = &Get<InfinityGridListBinding>(*_root, "Grid");
        _content = RectTransform::Of(*_root->Find("Grid/Content"));
    }
    // Items are named by their index and all added before the one frame, so the checks that follow
    // see the finished layout and not one step per item.
    void Fill(int count) {
        for (int i = 0; i < count; ++i) _rows->Add(MakeRow(std::to_string(i)));
        Frame();
    }
    // Counts cells that are switched on, not the pool's size: with 12 items the pool still has 35
    // cells, and 23 of them are off.
    int ActiveCells() const {
        int active = 0;
        for (int i = 0; i < _grid->PoolSize(); ++i) active += _grid->PoolElement(i)->Owner().ActiveSelf() ? 1 : 0;
        return active;
    }

    // These stay null until Build or BuildPage has run, and they point into the screen it placed.
    SceneObject* _root = nullptr;
    ListProperty<SizedRow>* _rows = nullptr;
    InfinityGridListBinding* _grid = nullptr;
    RectTransform* _content = nullptr;
};

TEST_F(InfinityGridTest, AFixedSetOfCellsCoversTheViewportAndCellsPastTheEndAreOff) {
    Build(R"(Spacing="0 10" PaddingTop="20" PaddingBottom="20")");
    Fill(12);
    // Lines of 100 in a 500 viewport: five lines plus two, five cells each.
    EXPECT_EQ(_grid->PoolSize(), 35);
    // Three lines of 100, 10 apart, and the paddings.
    EXPECT_FLOAT_EQ(_content->Size().y, 360);
    // Twelve items fill two lines of five and two cells of a third.
    EXPECT_EQ(ActiveCells(), 12);
    const BaseListElement& seventh = *_grid->ElementFor(7);
    EXPECT_EQ(seventh.Data(), _rows->At(7));
    // Column 2 of line 1: x 200, y 110 below the padding, placed by its top-left corner.
    const RectTransform& rect = *RectTransform::Of(seventh.Owner());
    // The local position is that of the pivot, so taking off the pivot's share of the 100 wide
    // cell gives its left edge whatever pivot the cell has.
    EXPECT_FLOAT_EQ(seventh.Owner().LocalPosition().x - rect.Pivot().x * 100, 200);
    // Up is positive, so the top edge lies at minus the sum of 20 padding and one line of 110.
    EXPECT_FLOAT_EQ(seventh.Owner().LocalPosition().y + (1 - rect.Pivot().y) * 100, -130);
}

TEST_F(InfinityGridTest, ScrollingByALineMovesTheTopLineToTheBottom) {
    Build("");
    Fill(100);
    std::vector<BaseListElement*> top;
    for (int i = 0; i < 5; ++i) top.push_back(_grid->ElementFor(i));
    _content->SetAnchoredPosition({0, 100});
    Frame();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(_grid->ElementFor(35 + i), top[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(top[static_cast<std::size_t>(i)]->Data(), _rows->At(35 + i)) << i;
    }
    _content->SetAnchoredPosition({0, 0});
    Frame();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(_grid->ElementFor(i), top[static_cast<std::size_t>(i)]) << i;

    // A scroll to an item centres its line.
    _grid->ScrollToElement(52, 0);
    EXPECT_FLOAT_EQ(_content->AnchoredPosition().y, 100 * (10 + 1 - 0.5f) - 0.5f * 500);
    Frame();
    EXPECT_EQ(_grid->ElementFor(52)->Data(), _rows->At(52));
    // Lines 8 to 12 are in view, and only they, however far the grid jumped.
    for (const int i : {0, 39, 65, 99}) EXPECT_FALSE(_rows->At(i)->Visible()) << i;
    // The view runs from 800 to 1300, which is items 40 to 64, so this takes both ends and the
    // target.
    for (const int i : {40, 52, 64}) EXPECT_TRUE(_rows->At(i)->Visible()) << i;
}

// Zero columns would leave no line to divide the items into. At one per line, seven items make
// seven lines of 100.
TEST_F(InfinityGridTest, ALineOfNoCellsCountsAsOne) {
    Build(R"(Columns="0")");
    Fill(7);
    EXPECT_EQ(_grid->PerLine(), 1);
    EXPECT_FLOAT_EQ(_content->Size().y, 700);
    EXPECT_EQ(ActiveCells(), 7);
}

class GridColumnsFitterTest : public InfinityGridTest {
protected:
    // Unlike Build, this gives the grid a fixed cell size and gap and places it inside a page that
    // also carries the fitter. The page's width is the room to fit, and the grid's own width is
    // what the fitter changes.
    void BuildPage() {
        _root = &Place(ListScreen(R"(<Object name="Page">
    <RectTransform _sizeDelta="1192 2000"/>
    <GridColumnsFitter Grid="@Grid" MaxColumns="8"/>
    <Object name="Grid">
      <RectTransform _anchorMin="0.5 0" _anchorMax="0.5 1" _sizeDelta="1000 0"/>
      <ScrollRect Content="@Content" Horizontal="false" Inertia="false"/>
      <InfinityGridListBinding Path="Rows" ElementTemplate="@Content/Cell" CellSize="187 190" Spacing="12 12"/>
      <Object name="Content">
        <RectTransform _anchorMin="0 1" _anchorMax="1 1" _pivot="0 1" _sizeDelta="0 0"/>
        <Object name="Cell" active="false">
          <RectTransform _anchorMin="0 1" _anchorMax="0 1" _pivot="0 1" _sizeDelta="187 190"/>
          <CommonListElement/>
        </Object>
      </Object>
    </Object>
  </Object>)"));
        _rows = &Get<ListsModel>(*_root, "").Rows;
        _grid = &Get<InfinityGridListBinding>(*_root, "Page/Grid");
        _page = RectTransform::Of(*_root->Find("Page"));
        _gridRect = RectTransform::Of(*_root->Find("Page/Grid"));
    }
    // The cell's pivot is at its left edge, so x divided by one cell and one gap, 199, is the
    // column number itself.
    float ColumnOf(int index) const { return _grid->ElementFor(index)->Owner().LocalPosition().x / (187 + 12); }

    RectTransform* _page = nullptr;
    RectTransform* _gridRect = nullptr;
};

// n columns need n * 199 - 12 units, as the last one has no gap after it. Five therefore need 983,
// which is why 983 gives five and 982 gives four. A width of 3000 has room for more but stops at
// MaxColumns, and 100 still gets one column though a card is 187 wide.
TEST_F(GridColumnsFitterTest, TheGridTakesTheColumnsThatFitAndLaysItselfOutAgainWhenTheRoomChanges) {
    BuildPage();
    Fill(12);
    // Six cards of 187 with gaps of 12 take 1182 of the 1192.
    EXPECT_EQ(_grid->PerLine(), 6);
    EXPECT_FLOAT_EQ(_gridRect->Size().x, 1182);
    EXPECT_FLOAT_EQ(ColumnOf(7), 1);

    struct Case {
        float Width;
        int Columns;
    };
    // A hair short of six drops to five; the bounds hold at both ends.
    for (const Case& each : {Case{1181, 5}, Case{983, 5}, Case{982, 4}, Case{3000, 8}, Case{100, 1}, Case{1192, 6}}) {
        // The same grid is resized from case to case, so each width also tests the change from the
        // one before, such as from one column back to six.
        _page->SetSizeDelta({each.Width, 2000});
        Frame();
        EXPECT_EQ(_grid->PerLine(), each.Columns) << each.Width;
        EXPECT_FLOAT_EQ(_gridRect->Size().x, 187.0f * static_cast<float>(each.Columns) + 12.0f * (each.Columns - 1))
            << each.Width;
        // Item 7 moves to another column as the count changes: column 2 of five, 3 of four, 7 of
        // eight, 0 of one.
        EXPECT_FLOAT_EQ(ColumnOf(7), static_cast<float>(7 % each.Columns)) << each.Width;
        EXPECT_EQ(ActiveCells(), 12) << each.Width;
    }
}

}  // namespace
}  // namespace Mitosa::Testing
