// A grid whose cells share out the room along one axis.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"
#include "engine/canvas/grid_layout_group.h"

namespace Mitosa::Tools {

class ExpandGridLayoutGroup : public GridLayoutGroup {
public:
    enum class AxisEnum : std::uint8_t { X = 0, Y = 1 };
    REFLECT_NESTED_ENUM(AxisEnum, X, Y)
    enum class RatioModeEnum : std::uint8_t { Free = 0, Fixed = 1 };
    REFLECT_NESTED_ENUM(RatioModeEnum, Free, Fixed)

    AxisEnum ExpandAxis = AxisEnum::X;
    RatioModeEnum RationMode = RatioModeEnum::Free;
    /// The other side of a cell over the side that fills the room, in `Fixed` mode.
    float CellRatio = 1;

    /// Sizes the cells so that `ConstraintCount` of them, with their spacing and the padding, fill `rect` along
    /// `ExpandAxis`; the other side is `CellRatio` times that in `Fixed` mode and stays as it is in `Free` mode.
    void UpdateCellSize(const RectTransform& rect);

    REFLECT_CLASS(ExpandGridLayoutGroup, (GridLayoutGroup), (ExpandAxis, RationMode, CellRatio), (), ())
};

}  // namespace Mitosa::Tools
