// Turning and measuring vectors in the plane. Angles are degrees, counter-clockwise.
#pragma once

#include "engine/base/math.h"

namespace Mitosa::Tools {

namespace Vector2Extension {

Vector2 Rotate(Vector2 vector, float degrees);
/// The signed angle from `a` to `b`, from −180 to 180: negative for a clockwise turn, 0 when either is zero.
float AngleBetween(Vector2 a, Vector2 b);

}  // namespace Vector2Extension

namespace Vector3Extension {

/// Turns x and y about the z axis; z stays.
Vector3 Rotate(Vector3 vector, float degrees);
inline Vector2 ToVector2(Vector3 vector) {
    return {vector.x, vector.y};
}

}  // namespace Vector3Extension
}  // namespace Mitosa::Tools
