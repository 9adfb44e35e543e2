/*
 * Computes two easing curves directly from start, end and progress; t is not clamped, so a caller
 * keeps it within 0 to 1.
 */
#include "foundation/easing/ease_functions.h"

#include <cmath>

#include "engine/base/math.h"

namespace Mitosa::Tools::EaseFunctions {

float EaseOutSine(float start, float end, float t) {
    return start + (end - start) * std::sin(t * kPi / 2);
}

float EaseOutBack(float start, float end, float t) {
    constexpr float kOvershoot = 1.70158f;
    const float u = t - 1;
    return start + (end - start) * (u * u * ((kOvershoot + 1) * u + kOvershoot) + 1);
}

}  // namespace Mitosa::Tools::EaseFunctions
