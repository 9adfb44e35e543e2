#include "engine/canvas/raw_image.h"

#include "engine/canvas/rect_transform.h"
#include "engine/render/render_world.h"

namespace Mitosa {

void RawImage::Populate(const UiDraw& draw) const {
    const RectTransform* rect = Rectangle();
    if (!rect) return;
    UiDraw textured = draw;
    if (Texture) textured.Tint = Color32::From(draw.Tint.ToColor() * Texture->Pixel);
    EmitQuad(rect->GetRect(), RenderWorld::Current().GetAtlas().White().Uv, textured);
}

}  // namespace Mitosa
