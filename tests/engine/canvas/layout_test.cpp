#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/canvas/content_size_fitter.h"
#include "engine/canvas/grid_layout_group.h"
#include "engine/canvas/label.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/layout_rebuilder.h"
#include "engine/scene/scene_object.h"
#include "support/allocations.h"

namespace Mitosa {
namespace {

using Testing::CanvasTest;

/// Every character is 10 wide and a line 20 high; lines break anywhere.
class FixedWidthLayout : public ILabelLayout {
public:
    // Mutable so that the const Measure can count its calls; the idle-frame test reads it to prove
    // that no text was measured again.
    mutable int Measured = 0;

    // Text of 24 characters is 240 wide; in 100 it takes ceil(2.4) = 3 lines and comes back as 100
    // by 60. Raising maxWidth to at least one character avoids a division by zero while a label
    // still has no width. The length is in bytes, so the sums hold for ASCII text only.
    Vector2 Measure(std::string_view text, const LabelStyle&, float maxWidth) const override {
        ++Measured;
        const float width = float(text.size()) * kAdvance;
        const float lines = maxWidth < width ? std::ceil(width / std::max(maxWidth, kAdvance)) : 1.0f;
        return {std::min(width, std::max(maxWidth, kAdvance)), lines * kLine};
    }
    void Emit(std::string_view, const LabelStyle&, const Rect& area, const UiDraw& draw) const override {
        EmitQuad(area, {}, draw);
    }

    static constexpr float kAdvance = 10, kLine = 20;
};

class LayoutTest : public CanvasTest {
protected:
    // The measurer is handed over by address, so the destructor must withdraw it: its body runs
    // before _text is destroyed, and no pointer to a dead member is left behind.
    LayoutTest() { LabelLayouts::Current().Use(&_text); }
    ~LayoutTest() override { LabelLayouts::Current().Use(nullptr); }

    // Starts as a 1x1 box, so any other size read later was given by a layout pass. A test passes
    // -1 as flexible for a child that should take no share of the surplus.
    LayoutElement& Element(SceneObject& parent, float min, float preferred, float flexible) {
        LayoutElement& element = Box(parent, {0, 0}, {1, 1}).AddComponent<LayoutElement>();
        element.MinWidth = min;
        element.PreferredWidth = preferred;
        element.FlexibleWidth = flexible;
        element.PreferredHeight = 30;
        return element;
    }

    static float Width(const LayoutElement& element) { return RectTransform::Of(element.Owner())->Size().x; }
    // The local position is that of the pivot; adding the rect's own X gives the left edge in the
    // parent's space, whatever the pivot is.
    static float Left(const LayoutElement& element) {
        const RectTransform& rect = *RectTransform::Of(element.Owner());
        return element.Owner().LocalPosition().x + rect.GetRect().X;
    }

    FixedWidthLayout _text;
};

// At 120 the children get 90, which is 30 above the minimum sum of 60 and half of the 60 between
// minimum and preferred: 20 + 15, 40 + 10 and 0 + 5. At 250 they get 220, so 100 is left over the
// preferred 120 and the third child becomes 110.
TEST_F(LayoutTest, ARowSharesItsWidthByMinimumPreferredAndFlexibleSizes) {
    struct Case {
        float RowWidth;
        float Expected[3];
    };
    // Padding 10 + 10 and spacing 5 + 5 leave the row width less 30 for the children: minimum 20 + 40 + 0,
    // preferred 50 + 60 + 10, and only the third one flexible.
    const Case cases[] = {
        {90, {20, 40, 0}},     // below every minimum: minimums
        {120, {35, 50, 5}},    // halfway from minimum to preferred
        {150, {50, 60, 10}},   // exactly preferred
        {250, {50, 60, 110}},  // the surplus goes to the flexible one
    };
    Canvas& canvas = MakeCanvas();
    SceneObject& row = Box(canvas.Owner(), {0, 0}, {90, 50});
    LayoutGroup& group = row.AddComponent<HorizontalLayoutGroup>();
    group.Padding = {10, 10, 5, 5};
    group.Spacing = 5;
    // Leaves the surplus width to the child with a flexible size of 1. The height keeps its forced
    // expansion, which the last check of the loop relies on.
    group.ChildForceExpandWidth = false;
    LayoutElement* children[] = {&Element(row, 20, 50, -1), &Element(row, 40, 60, -1), &Element(row, 0, 10, 1)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.RowWidth);
        RectTransform::Of(row)->SetSizeDelta({c.RowWidth, 50});
        Frame();
        // Positions are measured from the row's centre. For the 90 wide row the left edges are
        // -35, -10 and 35; the last child has no width and sits exactly at the right padding.
        float left = -c.RowWidth / 2 + 10;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(Width(*children[i]), c.Expected[i], 1e-3) << i;
            EXPECT_NEAR(Left(*children[i]), left, 1e-3) << i;
            left += c.Expected[i] + 5;
        }
        // Across the row each child fills the height inside the padding, as it is flexible by force.
        EXPECT_NEAR(RectTransform::Of(children[0]->Owner())->Size().y, 40, 1e-3);
    }
}

TEST_F(LayoutTest, AColumnOfWrappedLabelsGrowsToItsContent) {
    Canvas& canvas = MakeCanvas();
    SceneObject& column = Box(canvas.Owner(), {0, 0}, {100, 10});
    // With the pivot on the top edge, a change of height moves only the bottom edge.
    RectTransform::Of(column)->SetPivot({0.5f, 1.0f});
    LayoutGroup& group = column.AddComponent<VerticalLayoutGroup>();
    group.Spacing = 4;
    group.Padding = {0, 0, 6, 6};
    group.ChildForceExpandHeight = false;
    // The fitter sets the column's own height from the preferred height of the group, replacing
    // the 10 given above.
    column.AddComponent<ContentSizeFitter>().VerticalFit = FitMode::PreferredSize;
    Label& first = Box(column, {0, 0}, {1, 1}).AddComponent<Label>();
    first.SetText("short");  // 50 wide: one line
    Label& second = Box(column, {0, 0}, {1, 1}).AddComponent<Label>();
    second.SetText("a line that wraps twice!");  // 240 wide in 100: three lines
    Frame();

    EXPECT_EQ(first.Rectangle()->Size(), Vector2(100, 20));
    EXPECT_EQ(second.Rectangle()->Size(), Vector2(100, 60));
    // Padding, one line, spacing, three lines, padding: 96 in all.
    EXPECT_EQ(RectTransform::Of(column)->Size().y, 6 + 20 + 4 + 60 + 6);
    // Rows go down from the top inside the padding.
    EXPECT_EQ(second.Rectangle()->WorldCorners()[1].y, first.Rectangle()->WorldCorners()[0].y - 4);

    // There is no SetDirty here: new text alone must mark the layout. At 90 wide it fits one line,
    // and the column shrinks from 96 to 56.
    second.SetText("now short");
    Frame();
    EXPECT_EQ(RectTransform::Of(column)->Size().y, 6 + 20 + 4 + 20 + 6);
}

TEST_F(LayoutTest, AGridFillsRowsFromTheUpperLeftWithAsManyColumnsAsItsShapeAllows) {
    struct Case {
        GridConstraint Constraint;
        int Count;
        int Columns;
    };
    // 230 wide less padding 10 + 10 holds three cells of 50 with spacing 5, not four.
    const Case cases[] = {
        {GridConstraint::Flexible, 0, 3},
        {GridConstraint::FixedColumnCount, 2, 2},
        {GridConstraint::FixedRowCount, 2, 3},
    };
    Canvas& canvas = MakeCanvas();
    SceneObject& box = Box(canvas.Owner(), {0, 0}, {230, 200});
    GridLayoutGroup& grid = box.AddComponent<GridLayoutGroup>();
    grid.Padding = {10, 10, 10, 10};
    grid.CellWidth = 50;
    grid.CellHeight = 40;
    grid.SpacingX = 5;
    grid.SpacingY = 4;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(RectTransform::Of(Box(box, {0, 0}, {1, 1})));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Constraint));
        grid.Constraint = c.Constraint;
        grid.ConstraintCount = c.Count;
        // The fields are plain data and writing them marks nothing, so the grid has to be marked
        // by hand before the frame.
        grid.SetDirty();
        Frame();
        EXPECT_EQ(grid.Columns(5), c.Columns);
        for (int i = 0; i < 5; ++i) {
            const Rect rect = cells[i]->GetRect();
            const Vector3 at = cells[i]->Owner().LocalPosition();
            // A column step is 50 + 5 and a row step 40 + 4, counted from the upper left corner at
            // (-115, 100). With two columns, the fifth cell is in column 0 of row 2: left edge at
            // -105, top edge at 2.
            EXPECT_NEAR(at.x + rect.X, -115 + 10 + 55 * (i % c.Columns), 1e-3) << i;
            EXPECT_NEAR(at.y + rect.Y + rect.Height, 100 - 10 - 44 * (i / c.Columns), 1e-3) << i;
            EXPECT_EQ(rect.Width, 50);
            EXPECT_EQ(rect.Height, 40);
        }
    }
    // Axis 1 is the height. The last case is still set, so five cells stand in two rows: 104.
    EXPECT_NEAR(grid.PreferredSize(1), 10 + 40 + 4 + 40 + 10, 1e-3);
}

TEST_F(LayoutTest, OnlyWhatChangedIsLaidOutAndAnIdleFrameCostsNothing) {
    Canvas& canvas = MakeCanvas();
    SceneObject& row = Box(canvas.Owner(), {0, 0}, {300, 50});
    LayoutGroup& group = row.AddComponent<HorizontalLayoutGroup>();
    for (int i = 0; i < 3; ++i) Element(row, 10, 20, 1);
    Label& label = Box(row, {0, 0}, {1, 1}).AddComponent<Label>();
    label.SetText("text");
    // The first frame does the pending layout; the counts are read after it so that the frames
    // below start from a settled state.
    Frame();
    LayoutRebuilder& rebuilder = LayoutRebuilder::Current();
    const auto after = rebuilder.Rebuilds();
    const int measured = _text.Measured;

    {
        // Limited to its own block, so that only the three idle frames are between its start and
        // the reading.
        Testing::AllocationCounter counter;
        Frame(3);
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_EQ(rebuilder.Rebuilds(), after);
    EXPECT_EQ(_text.Measured, measured);

    // A change deep in the row lays out the whole row, once, however many changes were made.
    label.SetText("longer text");
    group.Spacing = 3;
    group.SetDirty();
    Frame();
    EXPECT_EQ(rebuilder.Rebuilds(), after + 1);

    // A hidden child leaves its place to the others.
    const float before = RectTransform::Of(*row.Child(0))->Size().x;
    // Hiding the child must mark the row by itself; nothing here calls SetDirty.
    row.Child(1)->SetActive(false);
    Frame();
    EXPECT_GT(RectTransform::Of(*row.Child(0))->Size().x, before);
}

TEST_F(LayoutTest, AnImmediatePassLaysOutAtOnceFromTheNearestGroup) {
    Canvas& canvas = MakeCanvas();
    SceneObject& outer = Box(canvas.Owner(), {0, 0}, {200, 100});
    outer.AddComponent<VerticalLayoutGroup>();
    SceneObject& inner = Box(outer, {0, 0}, {10, 10});
    inner.AddComponent<HorizontalLayoutGroup>();
    LayoutElement& leaf = Element(inner, 10, 20, 1);

    // From the leaf's own child, the nearest object in the layout is the leaf: only it is laid out.
    SceneObject& below = Box(leaf.Owner(), {0, 0}, {5, 5});
    LayoutRebuilder::RebuildNearestLayout(*RectTransform::Of(below));
    EXPECT_EQ(RectTransform::Of(inner)->Size(), Vector2(10, 10));
    // No frame has run yet, so the sizes checked next come from this call alone. It starts at the
    // outer group, which gives the inner one its whole 200x100.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(outer));
    EXPECT_EQ(RectTransform::Of(inner)->Size(), Vector2(200, 100));
    EXPECT_EQ(Width(leaf), 200);

    // A mark on the leaf lays out from the topmost group above it.
    leaf.MinWidth = 300;
    leaf.SetDirty();
    // The mark waits as a single entry until the frame lays it out, after which the count must be
    // zero again.
    ASSERT_EQ(LayoutRebuilder::Current().MarkedCount(), 1u);
    Frame();
    EXPECT_EQ(Width(leaf), 300);
    EXPECT_EQ(LayoutRebuilder::Current().MarkedCount(), 0u);
}

}  // namespace
}  // namespace Mitosa
