#include "engine/render/draw_list.h"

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
            return;
        }
    }
    if (Materials.empty() || !(Materials.back() == material)) Materials.push_back(material);
    Batches.push_back({view, indexCount, 0, static_cast<std::uint32_t>(Materials.size() - 1)});
    _open = true;
}

void DrawList::Finish() {
    if (!_open) return;
    _open = false;
    DrawBatch& open = Batches.back();
    open.IndexCount = static_cast<std::uint32_t>(Indices.size()) - open.FirstIndex;
    if (open.IndexCount == 0) Batches.pop_back();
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
