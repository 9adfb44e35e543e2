#include "engine/physics/physics_types.h"

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_material.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene_types.h"

namespace Mitosa {

void RegisterPhysicsTypes() {
    SceneTypes& types = SceneTypes::Current();
    types.RegisterComponent<RigidBody>();
    types.RegisterComponent<CircleCollider>();
    types.RegisterComponent<BoxCollider>();
    types.RegisterReference<Collider>();
    types.RegisterSettings<PhysicsMaterial>();
    // Made before the first frame, the world keeps its interpolation in step with the frame loop from the start.
    PhysicsWorld::Current();
}

}  // namespace Mitosa
