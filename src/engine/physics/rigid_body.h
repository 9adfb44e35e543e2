// The motion of an object in the physics world.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

class b2Body;

namespace Mitosa {

/// Dynamic bodies move by their velocity, meet solid shapes and take pushes; kinematic ones move by their
/// velocity alone; static ones stay where their object is put.
enum class BodyKind : std::uint8_t { Dynamic, Kinematic, Static };
REFLECT_ENUM(BodyKind, Dynamic, Kinematic, Static)

/// `Interpolate` shows the body between its last two steps, a step behind, so that it moves smoothly on frames
/// that fall between steps.
enum class InterpolationMode : std::uint8_t { None, Interpolate };
REFLECT_ENUM(InterpolationMode, None, Interpolate)

/// Moves its object, with the colliders on that object, while it is active and enabled; no gravity acts and
/// nothing ever sleeps. After each step the object is put where the body is (x, y and the turn about z; its z is
/// kept). Moving the object by hand teleports the body there before the next step; moving a parent does not.
/// The fields are settings, applied before the next step; position and velocity are the simulation's state.
class RigidBody : public Component {
public:
    BodyKind Kind = BodyKind::Dynamic;
    /// Positive; it gives the body its weight against the others in collisions.
    float Mass = 1;
    /// The share of velocity lost per second, as linear damping.
    float Drag = 0;
    InterpolationMode Interpolation = InterpolationMode::None;

    RigidBody() = default;
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    /// World units, as of the last step or teleport.
    Vector2 Position() const;
    /// Teleports the body and its object at once, without interpolating.
    void SetPosition(Vector2 position);
    /// World units a second.
    Vector2 Velocity() const;
    /// Ignored by static bodies. A value that is not finite is refused with an error.
    void SetVelocity(Vector2 velocity);
    bool IsInWorld() const { return _body != nullptr; }

    REFLECT_CLASS(RigidBody, (Component), (Kind, Mass, Drag, Interpolation), (), ())

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    struct Pose {
        Vector2 Position{0.0f};
        float Angle = 0;
    };

    b2Body* _body = nullptr;
    BodyKind _appliedKind = BodyKind::Dynamic;
    float _appliedMass = 0;
    float _appliedDrag = 0;
    /// The velocity asked for while out of the world, given to the body when it is made.
    Vector2 _velocity{0.0f};
    /// The two latest steps, for interpolation.
    Pose _previous;
    Pose _current;
    /// The placement last written to the object, to tell a move by hand from our own.
    Vector3 _placedPosition{0.0f};
    Quaternion _placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Where the world lists it; none while it is out.
    std::size_t _slot = static_cast<std::size_t>(-1);
};

}  // namespace Mitosa
