// Fits the columns of a vertical grid to the room it is given.
#pragma once

#include "binding/lists/infinity_grid_list_binding.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace Mitosa::Core::Bindings::Components {

/// Gives `Grid` as many columns of its cells as fit across its own object, from `MinColumns` to `MaxColumns`, and
/// makes the grid's object exactly as wide as those columns with their spacing and paddings, so that a grid anchored
/// in the middle stays centred. It fits again whenever its object changes size or comes back; the grid lays its
/// cells out again because its rectangle changed.
class GridColumnsFitter : public Component {
public:
    Handle<InfinityGridListBinding> Grid;
    int MinColumns = 1;
    int MaxColumns = 6;

    /// The columns that fit `width`: at least one, and within the bounds.
    static int ColumnsFor(float width, float cell, float spacing, float padding, int minColumns, int maxColumns);

    REFLECT_CLASS(GridColumnsFitter, (Component), (Grid, MinColumns, MaxColumns), (), ())

protected:
    void Awake() override { Fit(); }
    void OnEnable() override { Fit(); }
    void OnRectSizeChanged() override { Fit(); }

private:
    void Fit();
};

}  // namespace Mitosa::Core::Bindings::Components
