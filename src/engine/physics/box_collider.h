// A rectangular collider.
#pragma once

#include "engine/physics/collider.h"

namespace Mitosa {

/// A rectangle of `Size` world units centred on the object's position plus `Offset`, turned with the object about
/// the z axis.
class BoxCollider : public Collider {
public:
    Vector2 Size{1.0f, 1.0f};

    REFLECT_CLASS(BoxCollider, (Collider), (Size), (), ())

protected:
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& definition) const override;
    void FillShape(b2Shape& shape) const override;
    bool TakeShapeChanges() override;

private:
    Vector2 _appliedSize{0.0f};
};

}  // namespace Mitosa
