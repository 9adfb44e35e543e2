// Easing functions of the tweens.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"

namespace Mitosa {

enum class Ease : std::uint8_t { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic };
REFLECT_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic)

/// Maps progress 0..1 to eased progress; 0 and 1 map to themselves.
float Evaluate(Ease ease, float t);

}  // namespace Mitosa
