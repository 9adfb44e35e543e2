#include "engine/render/draw_list.h"

#include <algorithm>

namespace Mitosa {

void DrawList::Clear() {
    Targets.clear();
    Views.clear();
    Batches.clear();
    Materials.clear();
    Vertices.clear();
    Indices.clear();
    _open = false;
}

void DrawList::BeginView(const DrawView& view) {
    Finish();
    Views.push_back(view);
}

void DrawList::Use(const DrawMaterial& material) {
    const auto indexCount = static_cast<std::uint32_t>(Indices.size());
    const auto view = static_cast<std::uint32_t>(Views.empty() ? 0 : Views.size() - 1);
    if (_open) {
        if (Materials[Batches.back().Material] == material) return;
        if (Batches.back().FirstIndex != indexCount) {
            Finish();
        } else {
            // Nothing was written under the material before: drop its run.
            Batches.pop_back();
            _open = false;
        }
    }
    if (!Batches.empty()) {
        DrawBatch& last = Batches.back();
        if (last.View == view && last.FirstIndex + last.IndexCount == indexCount &&
            Materials[last.Material] == material) {
            _open = true;
            _openFirstVertex = NextVertex();
            _openFirstIndex = indexCount;
            return;
        }
    }
    if (Materials.empty() || !(Materials.back() == material)) Materials.push_back(material);
    Batches.push_back({view, indexCount, 0, static_cast<std::uint32_t>(Materials.size() - 1)});
    _open = true;
    _openFirstVertex = NextVertex();
    _openFirstIndex = indexCount;
}

void DrawList::Finish() {
    if (!_open) return;
    _open = false;
    DrawBatch& open = Batches.back();
    open.IndexCount = static_cast<std::uint32_t>(Indices.size()) - open.FirstIndex;
    if (open.IndexCount == 0) {
        Batches.pop_back();
        return;
    }
    if (open.Glyphs) return;
    // Shapes are written whole, one after the other, under the open run: its vertices are the ones written since it
    // opened, and a shape's triangles name only its own vertices.
    const auto firstGlyph = std::find_if(Vertices.begin() + _openFirstVertex, Vertices.end(),
                                         [](const Vertex& vertex) { return vertex.Kind == VertexKind::Glyph; });
    if (firstGlyph == Vertices.end()) return;
    const auto glyphVertex = static_cast<std::uint32_t>(firstGlyph - Vertices.begin());
    std::uint32_t split = _openFirstIndex;
    while (split < Indices.size() && Indices[split] < glyphVertex) split += 3;
    if (split == open.FirstIndex) {
        open.Glyphs = true;
        return;
    }
    // What comes before the first glyph (a board's backdrop, a screen's panels) is drawn without the glyph path;
    // on a software rasteriser that halves the cost of its pixels, for one more draw call.
    const DrawBatch pictures{open.View, open.FirstIndex, split - open.FirstIndex, open.Material, false};
    const DrawBatch withGlyphs{open.View, split, open.FirstIndex + open.IndexCount - split, open.Material, true};
    open = pictures;
    if (withGlyphs.IndexCount > 0) Batches.push_back(withGlyphs);
}

std::size_t DrawList::BatchCount(std::uint32_t view) const {
    std::size_t count = 0;
    for (const DrawBatch& batch : Batches) count += batch.View == view ? 1 : 0;
    return count;
}

void DrawList::AddQuad(const Vertex& lowerLeft, const Vertex& lowerRight, const Vertex& upperRight,
                       const Vertex& upperLeft) {
    const std::uint32_t first = NextVertex();
    Vertices.push_back(lowerLeft);
    Vertices.push_back(lowerRight);
    Vertices.push_back(upperRight);
    Vertices.push_back(upperLeft);
    for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) Indices.push_back(first + corner);
}

}  // namespace Mitosa
