// What the components of an object hear of its colliders' contacts.
#pragma once

#include "engine/base/math.h"
#include "engine/base/reflection.h"

namespace Mitosa {

class Collider;

/// A contact between two solid colliders, seen from one of them.
struct Collision {
    Collider* Self = nullptr;
    Collider* Other = nullptr;
    /// A point of the contact in world units, as of the last step.
    Vector2 Point{0.0f};
    /// Unit vector from `Self` towards `Other`.
    Vector2 Normal{0.0f};
};

/// Implemented by components that want the contacts of the colliders on their own object. The world calls them
/// after a physics step, never inside it, so they may move, enable, disable and destroy anything. A pair where
/// either collider is a trigger is a trigger contact; otherwise it is a collision. Enter comes once, stay after
/// each later step while the contact lasts, exit once when it ends, also when either collider leaves the world.
class IContactHandler {
public:
    virtual ~IContactHandler() = default;

    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

    /// Whether the stays are wanted. A handler that only follows enters and exits answers false, and a pair whose
    /// objects have no handler that wants them costs nothing after each step; a pair that one side wants stays
    /// of is still told to both. Asked once per class: every instance of a class answers the same.
    virtual bool HearsStays() const { return true; }

    REFLECT_INTERFACE(IContactHandler)
};

}  // namespace Mitosa
