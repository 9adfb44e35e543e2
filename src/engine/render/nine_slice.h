// The geometry of a picture stretched by nine parts.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace Mitosa {

/// Writes `sprite` over `area` (in local units) as nine quads: the corners keep their size in world units (border
/// pixels over pixels per unit) and shrink together when the area is smaller than the two borders. A clear middle
/// (`Sprite::ClearMiddle`) is left out.
void EmitNineSlice(const Sprite& sprite, const Rect& area, const glm::mat4& toWorld, Color32 tint, DrawList& list);

/// Writes `sprite` stretched over `area` as one quad.
void EmitStretched(const Sprite& sprite, const Rect& area, const glm::mat4& toWorld, Color32 tint, DrawList& list);
/// Writes the picture at `uv` (as `Sprite::Uv`) stretched over `area` as one quad.
void EmitStretched(const Rect& uv, const Rect& area, const glm::mat4& toWorld, Color32 tint, DrawList& list);

}  // namespace Mitosa
