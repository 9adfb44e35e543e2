/*
 * Puts the component into the physics world while it is enabled and answers for its position and
 * velocity. With a Box2D body both come from the body; without one, position is read from and
 * written to the owning object, and velocity waits in `_velocity`. Values are converted between
 * world units and metres on the way to and from Box2D.
 */
#include "engine/physics/rigid_body.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

bool IsFinite(Vector2 value) {
    return std::isfinite(value.x) && std::isfinite(value.y);
}

}  // namespace

// Copies the settings only: the copy starts with no body, slot or velocity, so it does not share
// the original's `b2Body`.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other), Kind(other.Kind), Mass(other.Mass), Drag(other.Drag), Interpolation(other.Interpolation) {}

RigidBody::~RigidBody() {
    // The world may already be gone here, so it is looked up and tested for null.
    if (PhysicsWorld* world = Services::Find<PhysicsWorld>()) world->Remove(*this);
}

void RigidBody::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void RigidBody::OnDisable() {
    if (PhysicsWorld* world = Services::Find<PhysicsWorld>()) world->Remove(*this);
}

Vector2 RigidBody::Position() const {
    if (_body) return ToUnits(_body->GetPosition());
    const Vector3 position = Owner().WorldPosition();
    return Vector2(position.x, position.y);
}

void RigidBody::SetPosition(Vector2 position) {
    if (!IsFinite(position)) {
        Log::Error("{}: the body cannot be placed at ({}, {})", Owner().Path(), position.x, position.y);
        return;
    }
    if (!_body) {
        Owner().SetWorldPosition(Vector3(position, Owner().WorldPosition().z));
        return;
    }
    const float angle = _body->GetAngle();
    _body->SetTransform(ToMeters<b2Vec2>(position), angle);
    // Both poses get the new place, so interpolation has no distance to sweep across.
    _previous = _current = {position, angle};
    PhysicsWorld::Current().PlaceObject(*this, position, angle);
}

Vector2 RigidBody::Velocity() const {
    return _body ? ToUnits(_body->GetLinearVelocity()) : _velocity;
}

void RigidBody::SetVelocity(Vector2 velocity) {
    if (!IsFinite(velocity)) {
        Log::Error("{}: the body cannot move at ({}, {})", Owner().Path(), velocity.x, velocity.y);
        return;
    }
    _velocity = velocity;
    if (_body) _body->SetLinearVelocity(ToMeters<b2Vec2>(velocity));
}

}  // namespace Mitosa
