// A frame's drawing as plain data: what the backend turns into draw calls, and what tests count.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/shader_kind.h"
#include "engine/render/vertex.h"

namespace Mitosa {

/// A texture that views draw into and runs read from, as it is this frame.
struct DrawTarget {
    RenderTextureId Id = 0;
    int Width = 0;
    int Height = 0;
    std::uint8_t Format = 0;
};

/// What one camera draws into: the screen or a render texture (`Target`), its pixel rectangle there (from the
/// lower left), its projection from world units, and the colour it clears to first, if it clears.
struct DrawView {
    RenderTextureId Target = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    glm::mat4 ViewProjection{1.0f};
    std::optional<Color> Clear;
};

/// Triangles drawn in one call: a run of `Indices` under one view, with the material `Materials[Material]`.
struct DrawBatch {
    std::uint32_t View = 0;
    std::uint32_t FirstIndex = 0;
    std::uint32_t IndexCount = 0;
    std::uint32_t Material = 0;
    /// Whether any vertex of the run reads a glyph page. The backend draws a run without glyphs with a program that
    /// has no glyph path, so that its pixels read one texture and not two.
    bool Glyphs = false;
};

/// Views in the order they are drawn (those into render textures before the screen's), and the batches of each
/// in order. Shapes are written into the open run: `Use` a material before writing, and a run is closed only when
/// the material really changes, so neighbours with equal materials share a draw call. Cleared and refilled each
/// frame with the capacity kept, so a steady frame allocates nothing.
struct DrawList {
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    std::vector<DrawTarget> Targets;
    std::vector<DrawView> Views;
    std::vector<DrawBatch> Batches;
    std::vector<DrawMaterial> Materials;
    std::vector<Vertex> Vertices;
    std::vector<std::uint32_t> Indices;

    void Clear();

    /// Closes the open run and starts drawing into a new view.
    void BeginView(const DrawView& view);
    /// What the shapes written next are drawn with.
    void Use(const DrawMaterial& material);
    /// Closes the open run; a run with no triangles is dropped. A run whose glyphs start after other shapes is
    /// split there, so that the shapes before them are drawn without the glyph path.
    void Finish();
    /// How many batches view `view` has: its draw calls.
    std::size_t BatchCount(std::uint32_t view) const;

    /// Where the next shape's vertices start; its indices are relative to that.
    std::uint32_t NextVertex() const { return static_cast<std::uint32_t>(Vertices.size()); }
    /// Two triangles over four vertices given counter-clockwise from the lower left.
    void AddQuad(const Vertex& lowerLeft, const Vertex& lowerRight, const Vertex& upperRight, const Vertex& upperLeft);

private:
    bool _open = false;
    /// The first vertex and index written since the open run was last opened.
    std::uint32_t _openFirstVertex = 0;
    std::uint32_t _openFirstIndex = 0;
};

}  // namespace Mitosa
