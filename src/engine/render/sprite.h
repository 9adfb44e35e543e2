// A named picture on the atlas.
#pragma once

#include <string>

#include "engine/base/math.h"

namespace Mitosa {

/// Where a picture lies on the atlas and how it is placed. Sizes are in the picture's own pixels at density 1;
/// `PixelsPerUnit` turns them into world units. `Border` holds the left, bottom, right and top insets of a
/// nine-slice in the same pixels (zero for a picture that only stretches).
struct Sprite {
    std::string Name;
    /// On the atlas, 0..1, with (X, Y) the top left corner: v grows down the sheet.
    Rect Uv;
    Vector2 Size{0.0f};
    /// 0..1 across the picture from its lower left corner; the point that sits on the object's position.
    Vector2 Pivot{0.5f};
    Vector4 Border{0.0f};
    float PixelsPerUnit = 100.0f;
    /// Whether a nine-slice's middle, with the texels around it that filtering reads, is fully clear: such a middle
    /// draws nothing and is left out, so a frame costs only its rim. The atlas decides it from the pixels.
    bool ClearMiddle = false;

    Vector2 WorldSize() const { return Size / PixelsPerUnit; }
    bool IsSliced() const { return Border != Vector4(0.0f); }
};

}  // namespace Mitosa
