/*
 * Turns the remaining lifetime into an age from 0 to 1, taking a start lifetime of zero or less as
 * fully aged.
 */
#include "engine/render/particles/particle.h"

namespace Mitosa {

float Particle::NormalizedAge() const {
    if (StartLifetime <= 0) return 1.0f;
    return Clamp01(1.0f - RemainingLifetime / StartLifetime);
}

}  // namespace Mitosa
