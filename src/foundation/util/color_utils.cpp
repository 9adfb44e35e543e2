/*
 * Blends a level's colour linearly in byte steps, then scales it to the 0 to 1 range.
 */
#include "foundation/util/color_utils.h"

#include "engine/base/math.h"

namespace Mitosa::Tools::ColorUtils {

Color GetPlayerLevelColor(int level) {
    constexpr float kTopLevel = 80;
    constexpr float kByte = 255;
    const float t = Clamp01(static_cast<float>(level) / kTopLevel);
    // The cast drops the fraction: level 40 gives 137 from 137.5.
    const auto green = static_cast<int>(255 - 235 * t);
    const auto blue = static_cast<int>(58 - 38 * t);
    return Color{1, static_cast<float>(green) / kByte, static_cast<float>(blue) / kByte, 1};
}

}  // namespace Mitosa::Tools::ColorUtils
