/*
 * Draws a sprite as a stretched quad or a nine-slice. `LocalBounds` supplies both the culling box
 * and the area that `Emit` fills, so the two agree.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/base/log.h"
#include "engine/render/atlas.h"
#include "engine/render/nine_slice.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

void SpriteRenderer::SetSprite(std::string_view name) {
    if (const Sprite* found = RenderWorld::Current().GetAtlas().Find(name)) {
        SetSprite(*found);
        return;
    }
    Log::Warning("No sprite named \"{}\" in the atlas", name);
    // An earlier sprite stays stored, but `LocalBounds` returns false while this is set, so
    // nothing is drawn.
    _missing = true;
}

void SpriteRenderer::SetSprite(const Sprite& sprite) {
    _sprite = sprite;
    _missing = false;
}

Vector2 SpriteRenderer::DrawnSize() const {
    // Both sides must be positive: a `Size` of (3, 0) is ignored, and a 200 by 100 picture at 100
    // pixels per unit measures 2 by 1.
    if (Size.x > 0 && Size.y > 0) return Size;
    return _sprite ? _sprite->WorldSize() : Vector2(1.0f);
}

bool SpriteRenderer::LocalBounds(Rect& bounds) const {
    if (_missing) return false;
    const Vector2 size = DrawnSize();
    const Vector2 pivot = _sprite ? _sprite->Pivot : Vector2(0.5f);
    // Shifts the area so that the pivot lands on the origin: size (2, 1) with pivot (0.5, 0)
    // starts at (-1, 0).
    bounds = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return true;
}

void SpriteRenderer::Emit(const glm::mat4& toWorld, DrawList& list) const {
    Rect area;
    if (!LocalBounds(area)) return;
    const Color32 tint = Color32::From(DrawTint());
    // Every program multiplies by the tint's alpha, premultiplied: a clear tint draws nothing at any blending.
    if (tint.A == 0) return;
    const Sprite& sprite = _sprite ? *_sprite : RenderWorld::Current().GetAtlas().White();
    // A material that shows a render texture shows all of it, over the sprite's area.
    if (const std::optional<Rect> picture = MainPicture(); picture && DrawState().Texture != 0) {
        EmitStretched(*picture, area, toWorld, tint, list);
        return;
    }
    // A sprite without borders is stretched even in `Sliced` mode.
    if (DrawMode == SpriteDrawMode::Sliced && sprite.IsSliced())
        EmitNineSlice(sprite, area, toWorld, tint, list);
    else
        EmitStretched(sprite, area, toWorld, tint, list);
}

}  // namespace Mitosa
