#include "battle/cells/sorting_order_target.h"

#include <algorithm>
#include <cmath>

namespace Mitosa::Battle {
namespace {

/// The largest spread a body's depth gets; a snapped part clears it, so it is never behind its own body.
constexpr float kMaxJitter = 0.01f;
/// Beyond this the depth is meaningless anyway; it keeps a wild radius from reaching the sort as infinity.
constexpr float kDeepest = 1e6f;

}  // namespace

float SortingOrderTarget::DepthFor(float order, float jitter) const {
    const float value = std::isfinite(order) ? std::clamp(order, -kDeepest, kDeepest) : 0.0f;
    if (!Snap) return -(value + jitter) - DepthOffset;
    const auto step = static_cast<float>(std::max(SnapValue, 1));
    return -std::ceil((value + kMaxJitter) / step) * step - DepthOffset;
}

}  // namespace Mitosa::Battle
