// The text forms of a particle system's bursts and curves, as templates write them.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/particles/particle_system.h"

namespace Mitosa {

/// "TIME COUNT; TIME COUNT": a burst of COUNT particles at TIME seconds into each cycle. Times may come in any
/// order; counts are whole and not negative. False, with `bursts` untouched, for anything else.
bool ParseBursts(std::string_view text, std::vector<ParticleBurst>& bursts);

/// "TIME VALUES; TIME VALUES" with as many numbers as the curve has dimensions, or, for a curve of four, a colour
/// ("0 #FFFFFF; 1 #FFFFFF00"). Keys in rising time order; the curve keeps its dimensions. False, with `curve`
/// untouched, for anything else.
bool ParseCurve(std::string_view text, AnimationCurve& curve);

/// Lets templates set the bursts and curves of particle systems.
void RegisterParticleValues();

}  // namespace Mitosa
