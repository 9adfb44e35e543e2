/*
 * Turns canvas shapes into triangles in the draw list. A quad gets its atlas coordinates corner by
 * corner and goes through the same path as other convex shapes: its corners are placed in the
 * world, cut to the clip rectangle if there is one, then written as a fan. Position and atlas
 * coordinate travel together through the cutting, so a cut picture is cropped and not squeezed.
 */
#include "engine/canvas/ui_geometry.h"

#include <array>

namespace Mitosa {
namespace {

/// Clipping a convex shape by four edges adds at most one corner per edge.
constexpr std::size_t kMaxClipped = kMaxUiPolygon + 4;

struct Corner {
    Vector2 World;
    Vector2 Uv;
};

using Corners = std::array<Corner, kMaxClipped>;

/// Keeps the part of `in` where `inside` holds, along one edge: the classic one-edge step of polygon clipping.
template <class Inside, class Cross>
std::size_t ClipEdge(const Corners& in, std::size_t count, Corners& out, Inside inside, Cross cross) {
    // `out` must be a different array from `in`, with room for one corner more than `count`.
    std::size_t written = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Corner& current = in[i];
        const Corner& next = in[(i + 1) % count];
        const bool currentIn = inside(current.World);
        const bool nextIn = inside(next.World);
        if (currentIn) out[written++] = current;
        // The two ends lie on different sides of the edge, so their coordinates differ and the
        // division behind `t` cannot be by zero.
        if (currentIn != nextIn) {
            const float t = cross(current.World, next.World);
            out[written++] = {LerpUnclamped(current.World, next.World, t), LerpUnclamped(current.Uv, next.Uv, t)};
        }
    }
    return written;
}

std::size_t Clip(Corners& corners, std::size_t count, const Rect& clip) {
    Corners scratch;
    const Vector2 min = clip.Min();
    const Vector2 max = clip.Max();
    for (int axis = 0; axis < 2 && count > 0; ++axis) {
        // For a side from 0 to 10 and an edge at 4 this gives 0.4, and the atlas coordinate moves
        // 0.4 of its way too.
        const auto at = [axis](Vector2 a, Vector2 b, float edge) { return (edge - a[axis]) / (b[axis] - a[axis]); };
        count = ClipEdge(
            corners, count, scratch, [&](Vector2 p) { return p[axis] >= min[axis]; },
            [&](Vector2 a, Vector2 b) { return at(a, b, min[axis]); });
        if (count == 0) break;
        // The second cut writes back into `corners`, so each axis starts from, and the caller
        // finds, the result there.
        count = ClipEdge(
            scratch, count, corners, [&](Vector2 p) { return p[axis] <= max[axis]; },
            [&](Vector2 a, Vector2 b) { return at(a, b, max[axis]); });
    }
    return count;
}

}  // namespace

void EmitConvex(std::span<const UiVertex> polygon, const UiDraw& draw) {
    // More corners than the limit would overrun the fixed arrays, so such a shape is dropped
    // whole.
    if (polygon.size() < 3 || polygon.size() > kMaxUiPolygon || !draw.List) return;
    Corners corners;
    std::size_t count = polygon.size();
    for (std::size_t i = 0; i < count; ++i) {
        corners[i] = {PlaceOnPlane(draw.ToWorld, polygon[i].Position), polygon[i].Uv};
    }
    // The clip is in world units, so the cut has to come after the corners are placed.
    if (draw.Clip) count = Clip(corners, count, *draw.Clip);
    if (count < 3) return;
    DrawList& list = *draw.List;
    // Taken before the vertices are added, since the indices count from the shape's first vertex.
    const std::uint32_t first = list.NextVertex();
    for (std::size_t i = 0; i < count; ++i) list.Vertices.push_back({corners[i].World, corners[i].Uv, draw.Tint});
    // Five corners give the triangles 0-1-2, 0-2-3 and 0-3-4, counted from `first`.
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
        list.Indices.push_back(first);
        list.Indices.push_back(first + i);
        list.Indices.push_back(first + i + 1);
    }
}

Vector2 UvAt(const Rect& area, const Rect& uv, Vector2 point) {
    // An area without width or height reads the picture's left or bottom edge instead of dividing
    // by zero.
    const float across = area.Width != 0 ? (point.x - area.X) / area.Width : 0.0f;
    const float up = area.Height != 0 ? (point.y - area.Y) / area.Height : 0.0f;
    // v grows down the sheet, so the bottom of the picture is the larger v.
    return {uv.X + across * uv.Width, uv.Y + uv.Height - up * uv.Height};
}

void EmitQuad(const Rect& area, const Rect& uv, const UiDraw& draw) {
    const Vector2 min = area.Min();
    const Vector2 max = area.Max();
    // The corners go round the rectangle in order; a fan over crossed corners would not cover it.
    const std::array<UiVertex, 4> corners{{
        {min, UvAt(area, uv, min)},
        {{max.x, min.y}, UvAt(area, uv, {max.x, min.y})},
        {max, UvAt(area, uv, max)},
        {{min.x, max.y}, UvAt(area, uv, {min.x, max.y})},
    }};
    EmitConvex(corners, draw);
}

}  // namespace Mitosa
