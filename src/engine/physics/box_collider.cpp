/*
 * Builds the Box2D rectangle from the collider's settings. Creating a fixture and rewriting an
 * existing one both go through `FillShape`, so they treat odd values alike.
 */
#include "engine/physics/box_collider.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/physics_units.h"

namespace Mitosa {
namespace {

/// Keeps the simulation away from shapes of no size, which it cannot weigh.
constexpr float kMinimumHalfSide = 0.01f;

// Before the change to metres, a side of 3 or -3 gives 1.5, and 0 or NaN gives 0.01.
float HalfSide(float side) {
    return std::max(std::isfinite(side) ? std::abs(side) * 0.5f : 0.0f, kMinimumHalfSide) * kMetersPerUnit;
}

}  // namespace

b2Fixture* BoxCollider::CreateFixture(b2Body& body, b2FixtureDef& definition) const {
    b2PolygonShape box;
    FillShape(box);
    // A local shape is enough, as Box2D clones it into the fixture.
    definition.shape = &box;
    return body.CreateFixture(&definition);
}

void BoxCollider::FillShape(b2Shape& shape) const {
    const bool finite = std::isfinite(Offset.x) && std::isfinite(Offset.y);
    static_cast<b2PolygonShape&>(shape).SetAsBox(HalfSide(Size.x), HalfSide(Size.y),
                                                 ToMeters<b2Vec2>(finite ? Offset : Vector2(0.0f)), 0.0f);
}

bool BoxCollider::TakeShapeChanges() {
    // The held size starts at zero, so the default 1 by 1 counts as a change on the first call.
    if (Size == _appliedSize) return false;
    _appliedSize = Size;
    return true;
}

}  // namespace Mitosa
