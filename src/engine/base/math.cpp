/*
 * Steps values towards targets, converts rotations between degrees and quaternions, and works out
 * rectangle overlaps and inverse placements. The `SmoothDamp` overloads share one spring, so
 * numbers and vectors follow the same curve. Nothing is kept here between calls: the caller holds
 * the velocity and passes it back at each step.
 */
#include "engine/base/math.h"

#include <algorithm>

namespace Mitosa {
namespace {

template <class V>
V Spring(V current, V target, V& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(smoothTime, 1e-4f);

    V offset = current - target;
    const float distance = glm::length(offset);
    const float reach = maxSpeed * smoothTime;
    // Only the pull is shortened, as if the target stood `reach` away; the test at the end still
    // uses the real target.
    if (distance > reach) offset *= reach / distance;

    // One step of x'' = -2wx' - w²x, with the exponential decay taken to third order, as games have always done:
    // the familiar feel of a camera or a scroll view depends on these very numbers.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V drift = (velocity + offset * omega) * deltaTime;
    const V next = current - offset + (offset + drift) * decay;
    velocity = (velocity - drift * omega) * decay;

    // The product is positive once `next` lies beyond the target as seen from `current`; the step
    // then ends on the target with no speed left.
    if (glm::dot(target - current, next - target) <= 0.0f) return next;
    velocity = V(0.0f);
    return target;
}

}  // namespace

bool Approximately(float a, float b) {
    // The tolerance shrinks with the operands: 0 and 1e-9 are not approximately equal, as the
    // allowance there is 1e-15.
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

Vector2 ClampMagnitude(Vector2 vector, float maxLength) {
    const float length = Magnitude(vector);
    return length > maxLength && length > 0.0f ? vector * (maxLength / length) : vector;
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + (target > current ? maxStep : -maxStep);
}

Vector2 MoveTowards(Vector2 current, Vector2 target, float maxStep) {
    const Vector2 way = target - current;
    return Magnitude(way) <= maxStep ? target : current + ClampMagnitude(way, maxStep);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return Spring(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    return Spring(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
    return Spring(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Quaternion RotationZ(float degrees) {
    const float half = degrees * kDegToRad * 0.5f;
    return {std::cos(half), 0.0f, 0.0f, std::sin(half)};
}

Quaternion FromEuler(Vector3 degrees) {
    return Quaternion(degrees * kDegToRad);
}

Vector3 ToEuler(Quaternion rotation) {
    return glm::mod(glm::eulerAngles(rotation) * kRadToDeg + 360.0f, 360.0f);
}

Rect Rect::Intersection(const Rect& other) const {
    const Vector2 min = glm::max(Min(), other.Min());
    // Raising the upper corner to `min` keeps the size from going negative: spans 0..2 and 5..8
    // give 5 for both ends, a width of 0.
    return FromMinMax(min, glm::max(min, glm::min(Max(), other.Max())));
}

Affine2 Affine2::Inverse() const {
    const float determinant = AxisX.x * AxisY.y - AxisY.x * AxisX.y;
    if (!std::isnormal(determinant)) return {Vector2(0.0f), Vector2(0.0f), Vector2(0.0f)};
    Affine2 inverse{Vector2(AxisY.y, -AxisX.y) / determinant, Vector2(-AxisY.x, AxisX.x) / determinant};
    // The inverse axes must be in place first, since `Vector` applies them to the old origin.
    inverse.Origin = -inverse.Vector(Origin);
    return inverse;
}

}  // namespace Mitosa
