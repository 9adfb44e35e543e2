/*
 * Fills the rectangle with a single quad, from the render texture when Target is set and otherwise
 * from the white patch of the atlas.
 */
#include "engine/canvas/raw_image.h"

#include "engine/canvas/rect_transform.h"
#include "engine/render/render_texture.h"
#include "engine/render/render_world.h"

namespace Mitosa {

void RawImage::Populate(const UiDraw& draw) const {
    const RectTransform* rect = Rectangle();
    if (!rect) return;
    if (Target != 0) {
        if (!RenderTexture::Find(Target) || !draw.List) return;
        DrawMaterial material = DrawState();
        material.Texture = Target;
        // The quad's coordinates run from 0 to 1 over the whole texture, so the list must leave
        // the atlas first.
        draw.List->Use(material);
        EmitQuad(rect->GetRect(), Rect{0.0f, 0.0f, 1.0f, 1.0f}, draw);
        return;
    }
    UiDraw textured = draw;
    if (Texture) textured.Tint = Color32::From(draw.Tint.ToColor() * Texture->Pixel);
    EmitQuad(rect->GetRect(), RenderWorld::Current().GetAtlas().White().Uv, textured);
}

}  // namespace Mitosa
