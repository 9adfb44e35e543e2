// Makes the physics classes known to templates and settings files.
#pragma once

namespace Mitosa {

/// Registers the rigid body, the colliders and the physics material with the running engine's scene types, and
/// makes its physics world. Called at start-up, before the first frame.
void RegisterPhysicsTypes();

}  // namespace Mitosa
