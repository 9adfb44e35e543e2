// The scale between world units and the simulation's metres.
#pragma once

#include "engine/base/math.h"

namespace Mitosa {

/// The simulation caps how far a body moves in one step and tunes its tolerances for objects of about a metre.
/// Board objects are tens of units across and move at hundreds of units a second, so one unit is a tenth of a
/// metre: the cap then lies at 1000 units a second on steps of 0.02 s.
inline constexpr float kMetersPerUnit = 0.1f;
inline constexpr float kUnitsPerMeter = 1.0f / kMetersPerUnit;

/// Converts to the simulation's vector type, which only the physics sources see.
template <class Vec>
Vec ToMeters(Vector2 units) {
    return Vec{units.x * kMetersPerUnit, units.y * kMetersPerUnit};
}

template <class Vec>
Vector2 ToUnits(const Vec& meters) {
    return Vector2(meters.x * kUnitsPerMeter, meters.y * kUnitsPerMeter);
}

}  // namespace Mitosa
