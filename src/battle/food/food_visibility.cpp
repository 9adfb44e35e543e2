/*
 * Decides by the camera's zoom and a box 6 units wide around the point; the negated comparison
 * makes a NaN camera size count as not visible.
 */
#include "battle/food/food_visibility.h"

#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace Mitosa::Battle {

bool IsFoodVisible(const Camera* camera, Vector2 point) {
    if (camera == nullptr || !(camera->OrthographicSize < kFoodAnimationMaxZoom)) return false;
    const Rect box = Rect::FromCenter(point, Vector2(2.0f * kFoodVisibilityMargin));
    return Renderer::Touches(box, camera->ViewRect());
}

}  // namespace Mitosa::Battle
