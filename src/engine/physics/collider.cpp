/*
 * Puts a collider into the physics world while it is enabled and takes it out when it is disabled
 * or destroyed.
 */
#include "engine/physics/collider.h"

#include "engine/base/services.h"
#include "engine/physics/physics_world.h"

namespace Mitosa {

// Copies settings only: the copy starts outside the world and gets an id of its own.
Collider::Collider(const Collider& other)
    : Component(other), IsTrigger(other.IsTrigger), Offset(other.Offset), Material(other.Material) {}

Collider::~Collider() {
    // Uses `Find`, since the world may already be gone at this point.
    if (PhysicsWorld* world = Services::Find<PhysicsWorld>()) world->Remove(*this);
}

std::uint32_t Collider::Id() const {
    // Zero marks an id not yet made.
    if (_id == 0) _id = PhysicsWorld::Current().NextColliderId();
    return _id;
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = Services::Find<PhysicsWorld>()) world->Remove(*this);
}

}  // namespace Mitosa
