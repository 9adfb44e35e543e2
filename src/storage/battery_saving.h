// How much the player lets the game save the battery, and which features each level switches off.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"

namespace Mitosa::Storage {

/// Each level keeps what the one below switches off switched off. A stored number outside the list compares as
/// its number.
enum class BatterySavingEnum : std::int32_t { None = 0, Low = 1, Medium = 2, Maximum = 3 };
REFLECT_ENUM(BatterySavingEnum, None, Low, Medium, Maximum)

namespace BatterySavingHelper {

/// Soft-body deformation of cells: only with no saving.
bool IsDeformationEnabled(BatterySavingEnum level);
/// The food field's effects: below `Medium`.
bool IsFoodEffectsEnabled(BatterySavingEnum level);
/// The high frame rate: below `Maximum`.
bool IsHighFps(BatterySavingEnum level);

}  // namespace BatterySavingHelper

}  // namespace Mitosa::Storage
