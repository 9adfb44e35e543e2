/*
 * Builds the Box2D circle from the collider's settings, with `FillShape` serving both a new
 * fixture and the rewriting of an existing one.
 */
#include "engine/physics/circle_collider.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/physics_units.h"

namespace Mitosa {
namespace {

/// Keeps the simulation away from shapes of no size, which it cannot weigh.
constexpr float kMinimumRadius = 0.01f;

}  // namespace

b2Fixture* CircleCollider::CreateFixture(b2Body& body, b2FixtureDef& definition) const {
    b2CircleShape circle;
    FillShape(circle);
    // May point to a local, because Box2D keeps its own clone.
    definition.shape = &circle;
    return body.CreateFixture(&definition);
}

void CircleCollider::FillShape(b2Shape& shape) const {
    auto& circle = static_cast<b2CircleShape&>(shape);
    const float radius = std::isfinite(Radius) ? Radius : 0.0f;
    // A negative radius is raised to the minimum rather than mirrored: -2 gives 0.01 units, as
    // does NaN.
    circle.m_radius = std::max(radius, kMinimumRadius) * kMetersPerUnit;
    const bool finite = std::isfinite(Offset.x) && std::isfinite(Offset.y);
    // One coordinate that is not finite drops the whole offset, not just that axis.
    circle.m_p = ToMeters<b2Vec2>(finite ? Offset : Vector2(0.0f));
}

bool CircleCollider::TakeShapeChanges() {
    if (Radius == _appliedRadius) return false;
    _appliedRadius = Radius;
    return true;
}

}  // namespace Mitosa
