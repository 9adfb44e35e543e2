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
    const Color tint = DrawTint();
    // Every vertex's colour is multiplied by the tint: a clear tint leaves every vertex clear, which draws nothing.
    if (Color32::From(tint).A == 0) return;
    const std::uint32_t first = list.NextVertex();
    const Rect uv = MainPicture().value_or((_sprite ? *_sprite : RenderWorld::Current().GetAtlas().White()).Uv);
    const auto positions = Shape.Vertices();
    const auto uvs = Shape.Uvs();
    const auto colors = Shape.Colors();
    const auto triangles = Shape.Triangles();
    // Cells' meshes have a vertex count in the hundreds and one colour: the list grows once per mesh, and a
    // colour is tinted only when it differs from the vertex before.
    list.Vertices.resize(first + positions.size());
    Vertex* out = list.Vertices.data() + first;
    Color32 lastColor{255, 255, 255, 255};
    Color32 lastTint = Color32::From(lastColor.ToColor() * tint);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vertex& vertex = out[i];
        const Vector3 at = positions[i];
        vertex.Position =
            Vector2(toWorld[0]) * at.x + Vector2(toWorld[1]) * at.y + Vector2(toWorld[2]) * at.z + Vector2(toWorld[3]);
        // Mesh v grows up the picture, atlas v down the sheet.
        vertex.Uv = {uv.X + uvs[i].x * uv.Width, uv.Y + (1.0f - uvs[i].y) * uv.Height};
        if (colors[i] != lastColor) {
            lastColor = colors[i];
            lastTint = Color32::From(lastColor.ToColor() * tint);
        }
        vertex.Tint = lastTint;
    }
    const std::size_t firstIndex = list.Indices.size();
    list.Indices.resize(firstIndex + triangles.size());
    std::uint32_t* indices = list.Indices.data() + firstIndex;
    for (std::size_t i = 0; i < triangles.size(); ++i) indices[i] = first + triangles[i];
}

}  // namespace Mitosa
