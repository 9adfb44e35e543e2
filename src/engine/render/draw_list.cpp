#include "engine/render/draw_list.h"

namespace Mitosa {

void DrawList::Clear() {
    Views.clear();
    Batches.clear();
    Vertices.clear();
    Indices.clear();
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
