// The one vertex format of the draw list.
#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace Mitosa {

/// A point in world units, where it reads the atlas (0..1, v down the sheet), and a straight-alpha tint that the
/// backend multiplies with the atlas's premultiplied texel.
struct Vertex {
    Vector2 Position{0.0f};
    Vector2 Uv{0.0f};
    Color32 Tint{255, 255, 255, 255};
};

}  // namespace Mitosa
