#include "engine/render/mesh_renderer.h"

#include "engine/base/log.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_world.h"

namespace Mitosa {

void MeshRenderer::SetSprite(std::string_view name) {
    if (const Sprite* found = RenderWorld::Current().GetAtlas().Find(name)) {
        _sprite = *found;
        return;
    }
    Log::Warning("No sprite named \"{}\" in the atlas", name);
    ClearSprite();
}

bool MeshRenderer::LocalBounds(Rect& bounds) const {
    if (Shape.VertexCount() == 0 || Shape.Triangles().empty()) return false;
    bounds = Shape.Bounds();
    return true;
}

void MeshRenderer::Emit(const glm::mat4& toWorld, DrawList& list) const {
    const std::uint32_t first = list.NextVertex();
    const Color tint = DrawTint();
    const Rect uv = MainPicture().value_or((_sprite ? *_sprite : RenderWorld::Current().GetAtlas().White()).Uv);
    const auto positions = Shape.Vertices();
    const auto uvs = Shape.Uvs();
    const auto colors = Shape.Colors();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vertex vertex;
        vertex.Position = Vector2(toWorld * Vector4(positions[i], 1.0f));
        // Mesh v grows up the picture, atlas v down the sheet.
        vertex.Uv = {uv.X + uvs[i].x * uv.Width, uv.Y + (1.0f - uvs[i].y) * uv.Height};
        vertex.Tint = Color32::From(colors[i].ToColor() * tint);
        list.Vertices.push_back(vertex);
    }
    for (const std::uint32_t index : Shape.Triangles()) list.Indices.push_back(first + index);
}

}  // namespace Mitosa
