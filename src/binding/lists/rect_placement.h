// Placing a rectangle by its local position, and measuring rectangles along an axis in the world.
#pragma once

#include "engine/base/math.h"

namespace Mitosa {
class RectTransform;
}

namespace Mitosa::Lists {

/// Moves `rect` so that its pivot sits at `local` in its parent's space, whatever its anchors.
void PlaceAt(RectTransform& rect, Vector2 local);

/// The rectangle's lowest and highest world coordinate on `axis` (0 across, 1 up), from its world position,
/// pivot, size and world scale.
struct Extent {
    float Min = 0;
    float Max = 0;
};
Extent WorldExtent(const RectTransform& rect, int axis);

}  // namespace Mitosa::Lists
