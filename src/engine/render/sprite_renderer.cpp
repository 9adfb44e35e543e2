#include "engine/render/sprite_renderer.h"

#include "engine/base/log.h"
#include "engine/render/atlas.h"
#include "engine/render/nine_slice.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

Sprite SpriteRenderer::DefaultSprite() {
    Sprite white;
    white.Name = std::string(Atlas::kWhite);
    white.Size = Vector2(100.0f);
    return white;
}

void SpriteRenderer::SetSprite(std::string_view name) {
    if (const Sprite* found = RenderWorld::Current().GetAtlas().Find(name)) {
        SetSprite(*found);
        return;
    }
    Log::Warning("No sprite named \"{}\" in the atlas", name);
    _missing = true;
}

void SpriteRenderer::SetSprite(const Sprite& sprite) {
    _sprite = sprite;
    _missing = false;
}

Vector2 SpriteRenderer::DrawnSize() const {
    return Size.x > 0 && Size.y > 0 ? Size : _sprite.WorldSize();
}

bool SpriteRenderer::LocalBounds(Rect& bounds) const {
    if (_missing) return false;
    const Vector2 size = DrawnSize();
    bounds = {-_sprite.Pivot.x * size.x, -_sprite.Pivot.y * size.y, size.x, size.y};
    return true;
}

void SpriteRenderer::Emit(const glm::mat4& toWorld, DrawList& list) const {
    Rect area;
    if (!LocalBounds(area)) return;
    const Color32 tint = Color32::From(Tint);
    if (DrawMode == SpriteDrawMode::Sliced && _sprite.IsSliced())
        EmitNineSlice(_sprite, area, toWorld, tint, list);
    else
        EmitStretched(_sprite, area, toWorld, tint, list);
}

}  // namespace Mitosa
