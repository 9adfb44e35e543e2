// Draws one sprite of the atlas on its object, plainly or as a nine-slice.
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/enum.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace Mitosa {

enum class SpriteDrawMode : std::uint8_t {
    /// The picture at its own world size, or at `Size` when that is set.
    Simple,
    /// Corners keep their size, edges stretch one way and the middle both: for panels of any `Size`.
    Sliced,
};
REFLECT_ENUM(SpriteDrawMode, Simple, Sliced)

/// A sprite placed by its pivot on the object's position. Without a sprite it draws the atlas's white patch, a unit
/// square unless `Size` says otherwise, so a plain tinted rectangle needs no picture. With a material that reads a
/// render texture it shows that whole texture instead, over the same area.
class SpriteRenderer : public Renderer {
public:
    SpriteDrawMode DrawMode = SpriteDrawMode::Simple;
    /// World units; zero for the sprite's own size.
    Vector2 Size{0.0f};

    /// Takes the sprite of that name from the render world's atlas; a missing one is logged and draws nothing.
    void SetSprite(std::string_view name);
    void SetSprite(const Sprite& sprite);
    /// Draws the white patch again.
    void ClearSprite() { _sprite.reset(); }
    /// Null while it has none.
    const Sprite* GetSprite() const { return _sprite ? &*_sprite : nullptr; }
    /// The size it is drawn at, in world units.
    Vector2 DrawnSize() const;

    bool LocalBounds(Rect& bounds) const override;
    void Emit(const glm::mat4& toWorld, DrawList& list) const override;

    REFLECT_CLASS(SpriteRenderer, (Renderer), (DrawMode, Size), (), ())

private:
    std::optional<Sprite> _sprite;
    bool _missing = false;
};

}  // namespace Mitosa
