// The shape of an object in the physics world.
#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;

namespace Mitosa {

class RigidBody;

/// A shape in the physics world while it is active and enabled. It moves with the live rigid body on its own
/// object; without one it is static and follows its object's placement when that changes. Sizes are world units
/// and the object's scale does not apply. The fields are settings: a change is applied before the next step or
/// query. A trigger reports overlaps and pushes nothing. The object's layer decides, through the world's layer
/// matrix, what it meets. A pair is in contact only when at least one of the two has a dynamic body.
class Collider : public Component {
public:
    bool IsTrigger = false;
    /// Where the shape's centre lies relative to the object.
    Vector2 Offset{0.0f};
    /// Null for the default surface.
    Handle<PhysicsMaterial> Material;

    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    /// Unique among the colliders of the running engine; made on first use.
    std::uint32_t Id() const;
    /// The rigid body it moves with, or null while it is static or out of the world.
    RigidBody* AttachedBody() const { return _body; }
    bool IsInWorld() const { return _fixture != nullptr; }

    REFLECT_CLASS(Collider, (Component), (IsTrigger, Offset), (), ())

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Adds a shape of the derived class's kind for the present settings to `body`.
    virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& definition) const = 0;
    /// Rewrites the shape of the fixture for the present settings, in metres relative to the body.
    virtual void FillShape(b2Shape& shape) const = 0;
    /// True when the derived class's own settings differ from what the shape holds, and notes them as held.
    virtual bool TakeShapeChanges() = 0;

private:
    friend class PhysicsWorld;

    struct Applied {
        bool IsTrigger = false;
        Vector2 Offset{0.0f};
        const PhysicsMaterial* Material = nullptr;
        float Friction = 0;
        float Bounciness = 0;
        int Layer = 0;
    };

    mutable std::uint32_t _id = 0;
    b2Fixture* _fixture = nullptr;
    /// The body made for it while it is static.
    b2Body* _ownBody = nullptr;
    RigidBody* _body = nullptr;
    Applied _applied;
    Vector3 _placedPosition{0.0f};
    Quaternion _placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Where the world lists it; none while it is out.
    std::size_t _slot = static_cast<std::size_t>(-1);
};

}  // namespace Mitosa
