// Draws a mesh of its own with a sprite of the atlas as its picture.
#pragma once

#include <optional>
#include <string_view>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace Mitosa {

/// Each copy of the component has its own mesh, so a view can deform its outline without touching others. The
/// mesh's texture coordinates span the sprite, or the "_MainTex" of its property block or material when that is set
/// (a picture of the atlas or a whole render texture); with neither it is drawn in its tint and vertex colours only.
/// Any number of mesh renderers with any pictures of the atlas and tints share one batch.
class MeshRenderer : public Renderer {
public:
    Mesh Shape = Mesh::Quad();

    void SetSprite(std::string_view name);
    void SetSprite(const Sprite& sprite) { _sprite = sprite; }
    /// Back to the plain white patch.
    void ClearSprite() { _sprite.reset(); }
    /// Null while it has none.
    const Sprite* GetSprite() const { return _sprite ? &*_sprite : nullptr; }

    bool LocalBounds(Rect& bounds) const override;
    void Emit(const glm::mat4& toWorld, DrawList& list) const override;

    REFLECT_CLASS(MeshRenderer, (Renderer), (), (), ())

private:
    std::optional<Sprite> _sprite;
};

}  // namespace Mitosa
