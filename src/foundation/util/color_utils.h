// The colour of a player's level: yellow for beginners turning red towards level 80.
#pragma once

#include "engine/base/color.h"

namespace Mitosa::Tools::ColorUtils {

/// Bytes (255, 255, 58) at level 0 and below, falling linearly to (255, 20, 20) at level 80 and above, opaque.
Color GetPlayerLevelColor(int level);

}  // namespace Mitosa::Tools::ColorUtils
