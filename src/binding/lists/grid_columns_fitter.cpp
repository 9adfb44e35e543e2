/*
 * Works out how many grid columns fit the width of its own object, then writes that count and the
 * matching width to the grid, whose cell size, spacing and paddings it reads.
 */
#include "binding/lists/grid_columns_fitter.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "foundation/util/ui_rect_extensions.h"

namespace Mitosa::Core::Bindings::Components {
namespace {

/// Rounding in the layout must not cost a column that fits exactly.
constexpr float kSlack = 0.5f;

}  // namespace

int GridColumnsFitter::ColumnsFor(float width, float cell, float spacing, float padding, int minColumns,
                                  int maxColumns) {
    const int least = std::max(minColumns, 1);
    const int most = std::max(maxColumns, least);
    // A row of n cells has n - 1 gaps. Adding one spacing to the room lets it be divided by cell
    // plus spacing: width 320, cell 100 and spacing 10 give 330.5 / 110, so 3 columns.
    const float step = std::max(cell, 1.0f) + std::max(spacing, 0.0f);
    const float room = width - padding + std::max(spacing, 0.0f) + kSlack;
    // Written as a negation so that a NaN width also ends here.
    if (!(room > 0)) return least;
    const double fit = std::floor(static_cast<double>(room) / step);
    // Clamped while still a double, since converting an out-of-range value to int is undefined.
    return static_cast<int>(std::clamp(fit, static_cast<double>(least), static_cast<double>(most)));
}

void GridColumnsFitter::Fit() {
    InfinityGridListBinding* grid = Grid.Get();
    const RectTransform* own = RectTransform::Of(Owner());
    if (!grid || !own) return;
    RectTransform* gridRect = RectTransform::Of(grid->Owner());
    if (!gridRect) return;
    const float padding = static_cast<float>(grid->PaddingLeft + grid->PaddingRight);
    const int columns = ColumnsFor(Tools::UIRectExtensions::GetWidth(*own), grid->CellSize.x, grid->Spacing.x, padding,
                                   MinColumns, MaxColumns);
    grid->Columns = columns;
    // The reverse of the fit: 3 columns of 100 with spacing 10 take 320, plus the paddings.
    const float width =
        grid->CellSize.x * static_cast<float>(columns) + grid->Spacing.x * static_cast<float>(columns - 1) + padding;
    Tools::UIRectExtensions::SetWidth(*gridRect, width);
}

}  // namespace Mitosa::Core::Bindings::Components
