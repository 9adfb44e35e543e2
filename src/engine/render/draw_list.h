// A frame's drawing as plain data: what the backend turns into draw calls, and what tests count.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/vertex.h"

namespace Mitosa {

/// What one camera draws into: its pixel rectangle (from the lower left of the screen), its projection from world
/// units, and the colour it clears to first, if it clears.
struct DrawView {
    int X = 0, Y = 0, Width = 0, Height = 0;
    glm::mat4 ViewProjection{1.0f};
    std::optional<Color> Clear;
};

/// Triangles drawn in one call: a run of `Indices` under one view, reading the atlas.
struct DrawBatch {
    std::uint32_t View = 0;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
};

/// Views in the order they are drawn, and the batches of each in order. Cleared and refilled each frame with the
/// capacity kept, so a steady frame allocates nothing.
struct DrawList {
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    std::vector<DrawView> Views;
    std::vector<DrawBatch> Batches;
    std::vector<Vertex> Vertices;
    std::vector<std::uint32_t> Indices;

    void Clear();

    /// Where the next shape's vertices start; its indices are relative to that.
    std::uint32_t NextVertex() const { return static_cast<std::uint32_t>(Vertices.size()); }
    /// Two triangles over four vertices given counter-clockwise from the lower left.
    void AddQuad(const Vertex& lowerLeft, const Vertex& lowerRight, const Vertex& upperRight, const Vertex& upperLeft);
};

}  // namespace Mitosa
