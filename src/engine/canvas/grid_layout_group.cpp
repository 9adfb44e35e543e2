/*
 * Places children in equal cells and reports the size those cells need. Columns is the base of it
 * all: Rows, the reported sizes and the placement follow from its answer. The horizontal pass
 * collects the children that the vertical pass reuses, so it must come first, and a flexible grid
 * needs its final width before its height is asked for.
 */
#include "engine/canvas/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/rect_transform.h"

namespace Mitosa {
namespace {

// Rounds up for counts from zero: 7 by 3 gives 9 / 3 = 3. The divisor must be at least 1, which
// FixedCount and Columns both ensure.
int CeilDivide(int count, int by) {
    return (count + by - 1) / by;
}

}  // namespace

int GridLayoutGroup::Columns(int count) const {
    switch (Constraint) {
        case GridConstraint::FixedColumnCount:
            return FixedCount();
        case GridConstraint::FixedRowCount:
            return std::max(1, CeilDivide(count, FixedCount()));
        case GridConstraint::Flexible:
            break;
    }
    const RectTransform* rect = RectTransform::Of(Owner());
    const float width = rect ? rect->Size().x : 0.0f;
    const float step = CellWidth + SpacingX;
    // A little slack, so that a width made for n cells holds n cells whatever the rounding.
    constexpr float kSlack = 0.001f;
    // One spacing is added because n cells have only n - 1 gaps. With width 340, padding 20, cells
    // of 100 and spacing 10 this is 330 / 110 = 3 columns. A step of zero or less cannot be
    // divided by and gives one column.
    const int fits = step > 0 ? static_cast<int>(std::floor((width - Padding.Along(0) + SpacingX + kSlack) / step)) : 1;
    return std::max(1, std::min(fits, std::max(count, 1)));
}

int GridLayoutGroup::Rows(int count) const {
    if (Constraint == GridConstraint::FixedRowCount) return FixedCount();
    return std::max(1, CeilDivide(count, Columns(count)));
}

float GridLayoutGroup::Span(int axis, int cells) const {
    const float cell = axis == 0 ? CellWidth : CellHeight;
    const float spacing = axis == 0 ? SpacingX : SpacingY;
    return Padding.Along(axis) + cell * static_cast<float>(cells) + spacing * static_cast<float>(cells - 1);
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    if (axis == 0) CollectChildren();
    const int count = static_cast<int>(Children().size());
    if (axis == 0) {
        // A flexible grid would like all its children in one row but can shrink to a single
        // column; a fixed one has the same minimum and preferred width.
        const int preferred = Constraint == GridConstraint::Flexible ? std::max(count, 1) : Columns(count);
        _min[0] = Span(0, Constraint == GridConstraint::Flexible ? 1 : preferred);
        _preferred[0] = Span(0, preferred);
    } else {
        _min[1] = _preferred[1] = Span(1, Rows(count));
    }
}

void GridLayoutGroup::SetLayout(int axis) {
    const int count = static_cast<int>(Children().size());
    const int columns = Columns(count);
    const RectEdge edge = axis == 0 ? RectEdge::Left : RectEdge::Top;
    const float cell = axis == 0 ? CellWidth : CellHeight;
    const float step = cell + (axis == 0 ? SpacingX : SpacingY);
    for (int i = 0; i < count; ++i) {
        // With 3 columns, child 4 lands in column 1 of row 1, counting from zero.
        const int line = axis == 0 ? i % columns : i / columns;
        Children()[static_cast<std::size_t>(i)]->SetInsetAndSizeFromParentEdge(
            edge, Padding.Start(axis) + step * static_cast<float>(line), cell);
    }
}

}  // namespace Mitosa
