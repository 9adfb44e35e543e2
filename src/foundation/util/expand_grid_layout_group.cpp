/*
 * Derives the cell size of a grid from the room left along one axis.
 */
#include "foundation/util/expand_grid_layout_group.h"

#include "engine/canvas/rect_transform.h"

namespace Mitosa::Tools {

void ExpandGridLayoutGroup::UpdateCellSize(const RectTransform& rect) {
    const auto cells = static_cast<float>(FixedCount());
    const bool fixed = RationMode == RatioModeEnum::Fixed;
    if (ExpandAxis == AxisEnum::Y) {
        // A row of n cells has n - 1 gaps: height 350, paddings of 10, spacing 10 and four cells
        // give 75.
        CellHeight = (rect.Size().y - Padding.Top - Padding.Bottom - SpacingY * (cells - 1)) / cells;
        if (fixed) CellWidth = CellHeight * CellRatio;
    } else {
        CellWidth = (rect.Size().x - Padding.Left - Padding.Right - SpacingX * (cells - 1)) / cells;
        if (fixed) CellHeight = CellWidth * CellRatio;
    }
    SetDirty();
}

}  // namespace Mitosa::Tools
