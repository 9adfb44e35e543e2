/*
 * Adds sprite quads to a draw list, either stretched whole or cut into a three by three grid whose
 * borders keep their size. Corners are laid out in local units and moved to world space by Place,
 * while texture coordinates come from the sprite's place on the atlas. The nine-slice shares 16
 * vertices between its cells, so its indices depend on the order in which the vertices are pushed.
 */
#include "engine/render/nine_slice.h"

#include <algorithm>

namespace Mitosa {
namespace {

Vector2 Place(const glm::mat4& toWorld, float x, float y) {
    return Vector2(toWorld * Vector4(x, y, 0.0f, 1.0f));
}

/// Shrinks two insets in proportion when they do not fit in `length`.
void Fit(float& low, float& high, float length) {
    const float sum = low + high;
    if (sum > length && sum > 0) {
        // Insets 3 and 1 in a length of 2 get scale 2 / 4 = 0.5 and become 1.5 and 0.5. A negative
        // length counts as 0, so both insets vanish.
        const float scale = std::max(length, 0.0f) / sum;
        low *= scale;
        high *= scale;
    }
}

}  // namespace

void EmitStretched(const Sprite& sprite, const Rect& area, const glm::mat4& toWorld, Color32 tint, DrawList& list) {
    EmitStretched(sprite.Uv, area, toWorld, tint, list);
}

void EmitStretched(const Rect& uv, const Rect& area, const glm::mat4& toWorld, Color32 tint, DrawList& list) {
    // v grows down the sheet, so the area's lower edge takes the larger v.
    const float top = uv.Y;
    const float bottom = uv.Y + uv.Height;
    list.AddQuad({Place(toWorld, area.X, area.Y), {uv.X, bottom}, tint},
                 {Place(toWorld, area.X + area.Width, area.Y), {uv.X + uv.Width, bottom}, tint},
                 {Place(toWorld, area.X + area.Width, area.Y + area.Height), {uv.X + uv.Width, top}, tint},
                 {Place(toWorld, area.X, area.Y + area.Height), {uv.X, top}, tint});
}

void EmitNineSlice(const Sprite& sprite, const Rect& area, const glm::mat4& toWorld, Color32 tint, DrawList& list) {
    // Borders are in pixels, ordered left, bottom, right, top: 8 pixels at 16 per unit make an
    // inset of 0.5.
    const float perUnit = sprite.PixelsPerUnit > 0 ? sprite.PixelsPerUnit : 1.0f;
    float left = sprite.Border.x / perUnit, bottom = sprite.Border.y / perUnit;
    float right = sprite.Border.z / perUnit, top = sprite.Border.w / perUnit;
    Fit(left, right, area.Width);
    Fit(bottom, top, area.Height);

    const float xs[4] = {area.X, area.X + left, area.X + area.Width - right, area.X + area.Width};
    const float ys[4] = {area.Y, area.Y + bottom, area.Y + area.Height - top, area.Y + area.Height};
    const Rect& uv = sprite.Uv;
    // The fallback size keeps the divisions below from dividing by zero.
    const Vector2 size = sprite.Size.x > 0 && sprite.Size.y > 0 ? sprite.Size : Vector2(1.0f);
    // These cuts use the full pixel borders, not the fitted insets, so in a small area the border
    // picture is squeezed rather than cropped.
    const float us[4] = {uv.X, uv.X + uv.Width * sprite.Border.x / size.x,
                         uv.X + uv.Width * (1 - sprite.Border.z / size.x), uv.X + uv.Width};
    // v runs down the sheet while y runs up.
    const float vs[4] = {uv.Y + uv.Height, uv.Y + uv.Height * (1 - sprite.Border.y / size.y),
                         uv.Y + uv.Height * sprite.Border.w / size.y, uv.Y};

    // Read before the pushes, since the indices count from this sprite's first vertex.
    const std::uint32_t first = list.NextVertex();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            list.Vertices.push_back({Place(toWorld, xs[column], ys[row]), {us[column], vs[row]}, tint});
        }
    }
    for (std::uint32_t row = 0; row < 3; ++row) {
        for (std::uint32_t column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && sprite.ClearMiddle) continue;
            const std::uint32_t lowerLeft = first + row * 4 + column;
            // Rows are four vertices apart, so +4 is the vertex above and +5 the one diagonally
            // opposite. Row 1, column 2 starts at first + 6 and uses offsets 6, 7, 11 and 6, 11,
            // 10.
            for (const std::uint32_t corner : {0u, 1u, 5u, 0u, 5u, 4u}) list.Indices.push_back(lowerLeft + corner);
        }
    }
}

}  // namespace Mitosa
