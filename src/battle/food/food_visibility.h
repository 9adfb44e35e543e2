// Whether a pellet is close enough to the eye to be worth animating.
#pragma once

#include "engine/base/math.h"

namespace Mitosa {
class Camera;
}

namespace Mitosa::Battle {

/// Zoomed out this far or more, pellets appear and vanish without animation.
inline constexpr float kFoodAnimationMaxZoom = 100.0f;
/// Half the side of the box around a pellet that must meet the view.
inline constexpr float kFoodVisibilityMargin = 3.0f;

/// True when `camera` is zoomed in below `kFoodAnimationMaxZoom` and shows some of the box around `point`. No camera
/// sees nothing.
bool IsFoodVisible(const Camera* camera, Vector2 point);

}  // namespace Mitosa::Battle
