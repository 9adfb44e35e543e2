// Makes the physics classes known to templates and settings files.
#pragma once

namespace Mitosa {

/// Registers the rigid body, the colliders and the physics material with the running engine's scene types.
void RegisterPhysicsTypes();

}  // namespace Mitosa
