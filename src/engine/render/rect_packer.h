// Places rectangles on a sheet without overlap.
#pragma once

#include <span>
#include <vector>

#include "engine/base/math.h"

namespace Mitosa {

/// Packs sizes into a sheet of fixed size, keeping `Padding` pixels free between them. Shared by every atlas of
/// the engine, so that the packing library is compiled once.
class RectPacker {
public:
    static constexpr int kPadding = 4;

    /// Where each size goes (lower left in sheet pixels, y down), or nothing when they do not all fit.
    static std::optional<std::vector<Vector2Int>> Pack(std::span<const Vector2Int> sizes, Vector2Int sheet,
                                                       int padding = kPadding);
};

}  // namespace Mitosa
