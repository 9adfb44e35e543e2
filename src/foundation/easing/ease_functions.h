// The two eases of the battle's shrink and pop animations.
#pragma once

namespace Mitosa::Tools::EaseFunctions {

/// Quick at first, settling at `end` when t is 1.
float EaseOutSine(float start, float end, float t);
/// Overshoots `end` by about a tenth before it settles there at t = 1.
float EaseOutBack(float start, float end, float t);

}  // namespace Mitosa::Tools::EaseFunctions
