// A grid: children placed in cells of one size, row by row.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"
#include "engine/canvas/layout_group.h"

namespace Mitosa {

/// What fixes the grid's shape: as many columns as its width holds, or a set number of columns or rows.
enum class GridConstraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };
REFLECT_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

/// Places its active children in cells of `CellWidth` by `CellHeight`, `SpacingX` and `SpacingY` apart inside
/// `Padding`, left to right and top to bottom from the upper left corner. With a fixed count of columns (or rows)
/// of `ConstraintCount`, at least one, the other count follows from the number of children. Its sizes as a layout
/// element are those of the cells it needs.
class GridLayoutGroup : public LayoutGroupBase {
public:
    static constexpr float kDefaultCellSize = 100;

    RectPadding Padding;
    float CellWidth = kDefaultCellSize;
    float CellHeight = kDefaultCellSize;
    float SpacingX = 0;
    float SpacingY = 0;
    GridConstraint Constraint = GridConstraint::Flexible;
    int ConstraintCount = 2;

    /// Columns and rows for `count` children in the grid's rectangle as it is now.
    int Columns(int count) const;
    int Rows(int count) const;

    void CalculateLayoutInput(int axis) override;
    float MinSize(int axis) const override { return _min[axis]; }
    float PreferredSize(int axis) const override { return _preferred[axis]; }
    float FlexibleSize(int /*axis*/) const override { return -1; }
    void SetLayout(int axis) override;

    REFLECT_CLASS(GridLayoutGroup, (LayoutGroupBase),
                  (Padding, CellWidth, CellHeight, SpacingX, SpacingY, Constraint, ConstraintCount), (), ())

protected:
    int FixedCount() const { return ConstraintCount < 1 ? 1 : ConstraintCount; }

private:
    float Span(int axis, int cells) const;

    float _min[2]{};
    float _preferred[2]{};
};

}  // namespace Mitosa
