// Expiry times of what the player owns for a while: boosts and skins.
#pragma once

#include <cstdint>

#include "engine/base/date_time.h"

namespace Mitosa::Model {

/// Local time `seconds` from now; a time past the calendar's end stops there.
DateTime LocalTimeIn(double seconds);
/// Whole seconds from now until `till`, the fraction dropped; 0 once it has passed, at most the largest i32.
std::int32_t SecondsUntil(const DateTime& till);

}  // namespace Mitosa::Model
