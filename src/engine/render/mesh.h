// Triangles in an object's own space, whose vertices can be moved every frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace Mitosa {

/// Positions, texture coordinates (0..1 across the sprite it is drawn with, v up) and per-vertex colours, with
/// triangles as index triples. Changing the positions keeps the rest; a steady change of the same count allocates
/// nothing. Triangles that name a vertex it does not have are dropped when they are set.
class Mesh {
public:
    /// One centre vertex and `rimVertices` around it in counter-clockwise ring order, at `radius`: the shape of a
    /// cell, and of anything round.
    static Mesh Disc(int rimVertices, float radius = 0.5f);
    /// A square of side 1 centred on the origin.
    static Mesh Quad();

    std::span<const Vector3> Vertices() const { return _positions; }
    std::span<const Vector2> Uvs() const { return _uvs; }
    std::span<const Color32> Colors() const { return _colors; }
    std::span<const std::uint32_t> Triangles() const { return _triangles; }
    std::size_t VertexCount() const { return _positions.size(); }

    /// New positions. With a different count the texture coordinates and colours are resized (new ones are zero
    /// and white) and triangles that no longer fit are dropped.
    void SetVertices(std::span<const Vector3> positions);
    /// Extra entries are ignored; missing ones keep their value.
    void SetUvs(std::span<const Vector2> uvs);
    void SetColors(std::span<const Color32> colors);
    /// False when some were dropped: a count that is not a multiple of three, or an index out of range.
    bool SetTriangles(std::span<const std::uint32_t> triangles);

    /// The box around the positions; empty at the origin for no vertices.
    const Rect& Bounds() const { return _bounds; }

private:
    void UpdateBounds();
    void DropInvalidTriangles();

    std::vector<Vector3> _positions;
    std::vector<Vector2> _uvs;
    std::vector<Color32> _colors;
    std::vector<std::uint32_t> _triangles;
    Rect _bounds;
};

}  // namespace Mitosa
