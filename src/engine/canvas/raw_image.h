// A texture drawn over a rectangle without a sprite.
#pragma once

#include <optional>

#include "engine/canvas/graphic.h"

namespace Mitosa {

/// A texture of one pixel: a flat colour that a raw image stretches over its rectangle. Everything the canvas
/// draws reads the one atlas, and a one-pixel texture is its white patch in that colour, so making and dropping
/// one costs nothing.
struct PixelTexture {
    Color Pixel = Color::White();

    bool operator==(const PixelTexture&) const = default;
};

/// Draws its texture, or plain white without one, tinted like any graphic. A render texture (`Target`) stands over
/// `Texture`; once that texture is destroyed the image shows nothing.
class RawImage : public Graphic {
public:
    std::optional<PixelTexture> Texture;
    RenderTextureId Target = 0;

    void Populate(const UiDraw& draw) const override;

    REFLECT_CLASS(RawImage, (Graphic), (), (), ())
};

}  // namespace Mitosa
