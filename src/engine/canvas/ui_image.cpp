/*
 * Draws an atlas picture over the object's rectangle as one quad, as up to nine quads, or as a
 * part cut by the fill amount. The sprite comes from code or, on waking, from the name a template
 * gave, and is kept as a copy. Populating picks the shape from the image type and hands the pieces
 * to the quad and convex emitters, which place and clip them. Without a picture the atlas's white
 * patch takes the same path.
 */
#include "engine/canvas/ui_image.h"

#include <array>
#include <cmath>

#include "engine/base/log.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/render_world.h"

namespace Mitosa {

void UIImage::SetSprite(std::string_view name) {
    if (const Sprite* found = RenderWorld::Current().GetAtlas().Find(name)) {
        // This is a copy, so it does not follow a later change of the atlas; the name has to be
        // looked up again for that.
        _picture = *found;
        return;
    }
    Log::Warning("No sprite named \"{}\" in the atlas", name);
    _picture.reset();
}

void UIImage::Awake() {
    // A picture already set by code wins over the template's name.
    if (!_sprite.empty() && !_picture) SetSprite(_sprite);
}

float UIImage::PixelsPerUnit() const {
    // A sprite at 200 pixels per unit gives 2, and sizes in pixels are divided by this, so 64
    // pixels span 32 canvas units.
    return _picture ? _picture->PixelsPerUnit / kReferencePixelsPerUnit : 1.0f;
}

void UIImage::SetNativeSize() {
    RectTransform* rect = Rectangle();
    if (!rect || !_picture) return;
    const Vector2 size = _picture->Size / PixelsPerUnit();
    // With both anchors at one point the parent's size adds nothing, and the size delta alone sets
    // the size.
    rect->SetAnchorMax(rect->AnchorMin());
    rect->SetSizeDelta(size);
}

void UIImage::Populate(const UiDraw& draw) const {
    const RectTransform* rect = Rectangle();
    if (!rect) return;
    const Sprite& sprite = _picture ? *_picture : RenderWorld::Current().GetAtlas().White();
    const Rect area = rect->GetRect();
    // A sliced image whose sprite has no borders falls through to the plain quad below.
    if (Type == ImageType::Sliced && sprite.IsSliced()) {
        PopulateSliced(area, sprite, draw);
        return;
    }
    // A full fill is drawn as a plain quad, so the code below sees only amounts under 1 and a
    // radial sweep stays short of a whole turn.
    if (Type != ImageType::Filled || _fillAmount >= 1.0f) {
        EmitQuad(area, sprite.Uv, draw);
        return;
    }
    if (_fillAmount <= 0.0f) return;
    if (Fill == FillMethod::Radial360) {
        PopulateRadial(area, sprite.Uv, draw);
        return;
    }
    // A linear fill shows part of the picture, unstretched: the rectangle and the atlas are cut alike.
    const int axis = Fill == FillMethod::Horizontal ? 0 : 1;
    Rect part = area;
    const float length = axis == 0 ? area.Width : area.Height;
    // With a width of 200 and an amount of 0.25, 50 units are kept; filling from the end moves
    // them 150 to the right.
    const float kept = length * _fillAmount;
    if (axis == 0) {
        part.Width = kept;
        if (FillFromEnd) part.X += length - kept;
    } else {
        part.Height = kept;
        if (FillFromEnd) part.Y += length - kept;
    }
    const Vector2 uvMin = UvAt(area, sprite.Uv, part.Min());
    const Vector2 uvMax = UvAt(area, sprite.Uv, part.Max());
    // UvAt gives the top edge the smaller v; the quad's uv rectangle starts at its top left.
    EmitQuad(part, Rect{uvMin.x, uvMax.y, uvMax.x - uvMin.x, uvMin.y - uvMax.y}, draw);
}

void UIImage::PopulateSliced(const Rect& area, const Sprite& sprite, const UiDraw& draw) const {
    // Border pixels become canvas units; corners shrink together when the area is smaller than both borders.
    const float scale = 1.0f / PixelsPerUnit();
    // The border holds left, bottom, right and top, in that order.
    Vector4 border = sprite.Border * scale;
    const float across = border.x + border.z;
    const float up = border.y + border.w;
    // Borders of 30 and 10 on a width of 20 become 15 and 5: the proportion stays, and the middle
    // column is left with no width.
    if (across > area.Width && across > 0) {
        border.x *= area.Width / across;
        border.z *= area.Width / across;
    }
    if (up > area.Height && up > 0) {
        border.y *= area.Height / up;
        border.w *= area.Height / up;
    }
    const std::array<float, 4> xs{area.X, area.X + border.x, area.X + area.Width - border.z, area.X + area.Width};
    const std::array<float, 4> ys{area.Y, area.Y + border.y, area.Y + area.Height - border.w, area.Y + area.Height};
    const Rect& uv = sprite.Uv;
    const Vector2 size = sprite.Size;
    // The atlas cuts use the sprite's unshrunk border, so a corner made smaller still shows its
    // whole picture.
    const std::array<float, 4> us{uv.X, uv.X + uv.Width * sprite.Border.x / size.x,
                                  uv.X + uv.Width * (1.0f - sprite.Border.z / size.x), uv.X + uv.Width};
    const float bottom = uv.Y + uv.Height;
    // These run from the bottom up to match `ys`, so v falls as the row rises.
    const std::array<float, 4> vs{bottom, bottom - uv.Height * sprite.Border.y / size.y,
                                  uv.Y + uv.Height * sprite.Border.w / size.y, uv.Y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && sprite.ClearMiddle) continue;
            const Rect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // Columns or rows squeezed to nothing, or borders of zero, leave empty parts that need
            // no quad.
            if (part.Width <= 0 || part.Height <= 0) continue;
            // The row's upper edge has the smaller v, so the rectangle starts there and its height
            // stays positive.
            const Rect partUv{us[column], vs[row + 1], us[column + 1] - us[column], vs[row] - vs[row + 1]};
            EmitQuad(part, partUv, draw);
        }
    }
}

void UIImage::PopulateRadial(const Rect& area, const Rect& uv, const UiDraw& draw) const {
    // A fan from the centre: each slice is a triangle to the rectangle's edge, with a corner added wherever
    // the sweep passes one, so a slice never cuts across a corner.
    const Vector2 centre = area.Center();
    const Vector2 half = area.Size() * 0.5f;
    const auto edgePoint = [&](float angle) {
        // The nearer of the upright and the level side stops the ray. A ray almost parallel to a
        // side gets an infinite reach for it, so the other side decides.
        const Vector2 direction(std::cos(angle), std::sin(angle));
        const float reachX = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : INFINITY;
        const float reachY = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : INFINITY;
        return centre + direction * std::min(reachX, reachY);
    };
    const float start = kPi * 0.5f;
    // Angles grow counter-clockwise, so a clockwise sweep is negative: a quarter runs from 90 to 0
    // degrees.
    const float sweep = 2.0f * kPi * _fillAmount * (FillClockwise ? -1.0f : 1.0f);
    const float cornerAngle = std::atan2(half.y, half.x);
    // Top right, top left, bottom left and bottom right, counter-clockwise between 0 and a full
    // turn.
    const std::array<float, 4> corners{cornerAngle, kPi - cornerAngle, kPi + cornerAngle, 2.0f * kPi - cornerAngle};

    const auto vertex = [&](Vector2 point) { return UiVertex{point, UvAt(area, uv, point)}; };
    float previous = start;
    const auto slice = [&](float to) {
        const std::array<UiVertex, 3> triangle{vertex(centre), vertex(edgePoint(previous)), vertex(edgePoint(to))};
        EmitConvex(triangle, draw);
        // The next slice starts where this one ended, so the slices must be asked for in sweep
        // order.
        previous = to;
    };
    // Walk the corners in the order the sweep meets them.
    const float end = start + sweep;
    // The sweep starts at 90 degrees and can near -270 or 450, outside the listed angles, so a
    // second pass shifts the corners by one turn.
    for (int turn = 0; turn < 2; ++turn) {
        for (int i = 0; i < 4; ++i) {
            const int index = FillClockwise ? 3 - i : i;
            const float angle = corners[index] + 2.0f * kPi * float(FillClockwise ? -turn : turn);
            // On a square, a clockwise half fill runs from 90 to -90 degrees and passes the
            // corners at 45 and -45, which makes three slices with the last one. A corner exactly
            // at the end is not counted here, as the closing slice reaches it.
            const bool passed = FillClockwise ? (angle < previous && angle > end) : (angle > previous && angle < end);
            if (passed) slice(angle);
        }
    }
    slice(end);
}

}  // namespace Mitosa
