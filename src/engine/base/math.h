// Vectors, rectangles and scalar helpers. The y axis points up; angles are degrees, counter-clockwise.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <concepts>
#include <limits>
#include <numbers>

namespace Mitosa {

using Vector2 = glm::vec2;
using Vector2Int = glm::ivec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

/// Unlike std::clamp this is defined for low > high: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : (value > high ? high : value);
}

/// Not-a-number gives 0.
constexpr float Clamp01(float value) {
    return value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

/// Truncates towards zero, stops at the ends of the integer's range, and gives 0 for not-a-number.
template <std::integral Int = int>
constexpr Int TruncateToInt(double value) {
    using Limits = std::numeric_limits<Int>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Int>(value);
}

/// Halves go to the even neighbour.
template <std::integral Int = int>
Int RoundToInt(double value) {
    return TruncateToInt<Int>(std::nearbyint(value));
}

inline float SqrMagnitude(Vector2 vector) {
    return vector.x * vector.x + vector.y * vector.y;
}

inline float Magnitude(Vector2 vector) {
    return std::sqrt(SqrMagnitude(vector));
}

/// The unit vector, or zero for a vector too short to have a direction.
inline Vector2 Normalized(Vector2 vector) {
    const float length = Magnitude(vector);
    return length > 1e-5f ? vector / length : Vector2(0.0f);
}

/// Where a placement (a matrix whose last row is 0, 0, 0, 1) puts a point of its object's plane z = 0, seen from
/// above: two columns and the offset, not the whole product.
inline Vector2 PlaceOnPlane(const glm::mat4& placement, Vector2 point) {
    return Vector2(placement[0]) * point.x + Vector2(placement[1]) * point.y + Vector2(placement[3]);
}

bool Approximately(float a, float b);
Vector2 ClampMagnitude(Vector2 vector, float maxLength);
float MoveTowards(float current, float target, float maxStep);
Vector2 MoveTowards(Vector2 current, Vector2 target, float maxStep);

/// A critically damped spring that never overshoots. `velocity` carries its state from call to call.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = std::numeric_limits<float>::infinity());
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = std::numeric_limits<float>::infinity());

Quaternion RotationZ(float degrees);
Quaternion FromEuler(Vector3 degrees);
/// Each angle is within 0..360.
Vector3 ToEuler(Quaternion rotation);

/// An upright rectangle, from its lower left corner.
struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;

    static Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
    static Rect FromCenter(Vector2 center, Vector2 size) {
        return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    }

    Vector2 Min() const { return {X, Y}; }
    Vector2 Max() const { return {X + Width, Y + Height}; }
    Vector2 Size() const { return {Width, Height}; }
    Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    bool Contains(Vector2 point) const {
        return point.x >= X && point.x < X + Width && point.y >= Y && point.y < Y + Height;
    }
    bool Overlaps(const Rect& other) const {
        return other.X < X + Width && X < other.X + other.Width && other.Y < Y + Height && Y < other.Y + other.Height;
    }
    /// Has no area when the two do not overlap.
    Rect Intersection(const Rect& other) const;

    bool operator==(const Rect&) const = default;
};

/// A rectangle on a grid of whole units, from its lower left corner.
struct RectInt {
    int X = 0, Y = 0, Width = 0, Height = 0;

    bool operator==(const RectInt&) const = default;
};

/// A placement in the plane: where the two axes and the origin go.
struct Affine2 {
    Vector2 AxisX{1, 0}, AxisY{0, 1}, Origin{0, 0};

    Vector2 Vector(Vector2 v) const { return {AxisX.x * v.x + AxisY.x * v.y, AxisX.y * v.x + AxisY.y * v.y}; }
    Vector2 Point(Vector2 p) const {
        return {AxisX.x * p.x + AxisY.x * p.y + Origin.x, AxisX.y * p.x + AxisY.y * p.y + Origin.y};
    }
    /// First `inner`, then this.
    Affine2 operator*(const Affine2& inner) const {
        return {Vector(inner.AxisX), Vector(inner.AxisY), Point(inner.Origin)};
    }
    /// A placement that has collapsed to a line or a point inverts to one that sends everything to zero.
    Affine2 Inverse() const;

    bool operator==(const Affine2&) const = default;
};

}  // namespace Mitosa
