// The one vertex format of the draw list.
#pragma once

#include <cstdint>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace Mitosa {

/// What the backend reads under a vertex.
enum class VertexKind : std::uint8_t {
    /// The atlas's premultiplied texel.
    Picture = 0,
    /// A glyph's distance field on glyph page `Page`: inked where the field is above `Edge`, with an edge one
    /// screen pixel soft at any scale.
    Glyph = 1,
};

/// A point in world units, where it reads the atlas or a glyph page (0..1, v down the sheet), and a straight-alpha
/// tint that the backend multiplies with what it reads. `Edge` is 128 on a glyph's outline; lower is bolder.
struct Vertex {
    Vector2 Position{0.0f};
    Vector2 Uv{0.0f};
    Color32 Tint{255, 255, 255, 255};
    VertexKind Kind = VertexKind::Picture;
    std::uint8_t Page = 0;
    std::uint8_t Edge = 128;
    std::uint8_t Unused = 0;
};

}  // namespace Mitosa
