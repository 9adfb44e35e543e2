// Shapes of the canvas written into the draw list, cut to a clipping rectangle.
#pragma once

#include <span>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace Mitosa {

/// A corner of a shape in its object's own units, and where it reads the atlas.
struct UiVertex {
    Vector2 Position{0.0f};
    Vector2 Uv{0.0f};
};

/// Where a graphic is drawn this frame: its placement, the tint with every alpha above it applied, and the
/// upright world rectangle it is cut to, if any.
struct UiDraw {
    glm::mat4 ToWorld{1.0f};
    Color32 Tint;
    const Rect* Clip = nullptr;
    DrawList* List = nullptr;
    /// The graphic's material, for what reads its parameters into vertices (a label's outline); null for none.
    const Material* Material = nullptr;
};

/// The most corners a shape may have.
inline constexpr std::size_t kMaxUiPolygon = 8;

/// Writes a convex shape of at most `kMaxUiPolygon` corners, counter-clockwise or not, as a fan of triangles.
/// What lies outside the clip is cut away, the atlas coordinates following the cut; nothing is written when
/// nothing is left.
void EmitConvex(std::span<const UiVertex> polygon, const UiDraw& draw);

/// Where a point of `area` reads a picture lying at `uv` on the atlas (the convention of `Sprite::Uv`).
Vector2 UvAt(const Rect& area, const Rect& uv, Vector2 point);

/// `area` with the whole picture at `uv` stretched over it.
void EmitQuad(const Rect& area, const Rect& uv, const UiDraw& draw);

}  // namespace Mitosa
