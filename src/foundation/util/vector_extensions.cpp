/*
 * Rotates vectors with the plane rotation formula and measures signed angles from the dot and
 * cross products.
 */
#include "foundation/util/vector_extensions.h"

#include <cmath>

namespace Mitosa::Tools {

Vector2 Vector2Extension::Rotate(Vector2 vector, float degrees) {
    const float angle = degrees * kDegToRad;
    const float cos = std::cos(angle), sin = std::sin(angle);
    return {vector.x * cos - vector.y * sin, vector.x * sin + vector.y * cos};
}

float Vector2Extension::AngleBetween(Vector2 a, Vector2 b) {
    constexpr float kTooShort = 1e-15f;
    const float lengths = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
    // Rounding can push the quotient just past 1, where acos gives NaN, hence the clamp; the
    // length test avoids dividing by zero.
    const float angle =
        lengths < kTooShort ? 0.0f : std::acos(Clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)) * kRadToDeg;
    // The cross product's sign gives the direction: from (1, 0) to (0, −1) it is −1, so 90 becomes
    // −90.
    return a.x * b.y - a.y * b.x < 0 ? -angle : angle;
}

Vector3 Vector3Extension::Rotate(Vector3 vector, float degrees) {
    const Vector2 turned = Vector2Extension::Rotate({vector.x, vector.y}, degrees);
    return {turned.x, turned.y, vector.z};
}

}  // namespace Mitosa::Tools
