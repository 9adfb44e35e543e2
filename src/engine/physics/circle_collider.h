// A round collider.
#pragma once

#include "engine/physics/collider.h"

namespace Mitosa {

/// A circle of `Radius` world units around the object's position plus `Offset`. Changing the radius of a shape
/// in the world also refreshes what it overlaps, before the next step.
class CircleCollider : public Collider {
public:
    float Radius = 0.5f;

    REFLECT_CLASS(CircleCollider, (Collider), (Radius), (), ())

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& definition) const override;
    void FillShape(b2Shape& shape) const override;
    bool TakeShapeChanges() override;

private:
    float _appliedRadius = 0;
};

}  // namespace Mitosa
