// One live particle, as a particle system simulates it and as callers read and write it.
#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace Mitosa {

/// Position and velocity are in the system's simulation space: the world, or its object's own space. The size
/// (world units, edge of the quad) and colour are those it was born with; the curves over its lifetime scale them
/// when it is drawn. A particle whose remaining lifetime reaches zero is gone at the next step.
struct Particle {
    Vector3 Position{0.0f};
    Vector3 Velocity{0.0f};
    float StartLifetime = 1.0f;
    float RemainingLifetime = 1.0f;
    float StartSize = 1.0f;
    Color StartColor = Color::White();

    /// 0 at birth, 1 at death.
    float NormalizedAge() const;
};

}  // namespace Mitosa
