// A picture of the atlas on a canvas: plain, nine-sliced or partly filled.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/enum.h"
#include "engine/canvas/graphic.h"
#include "engine/render/sprite.h"

namespace Mitosa {

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
REFLECT_ENUM(ImageType, Simple, Sliced, Filled)

/// How a filled picture grows as `FillAmount` goes from 0 to 1: from one edge across or up, or round its centre
/// like a clock hand, starting at the top.
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };
REFLECT_ENUM(FillMethod, Horizontal, Vertical, Radial360)

/// Stretches its sprite over its rectangle; without one it draws the atlas's white patch, so a tinted panel
/// needs no picture. A template names the sprite by `Sprite`, which is looked up when the image wakes. Sliced keeps the
/// corners of a nine-slice at their own size and leaves a clear middle out. A canvas unit is a picture pixel at 100
/// pixels per unit.
class UIImage : public Graphic {
public:
    static constexpr float kReferencePixelsPerUnit = 100.0f;

    ImageType Type = ImageType::Simple;
    FillMethod Fill = FillMethod::Horizontal;
    /// For a linear fill, start from the right or the top instead of the left or the bottom.
    bool FillFromEnd = false;
    bool FillClockwise = true;

    UIImage() = default;
    UIImage(const UIImage&) = default;

    /// Takes the sprite of that name from the render world's atlas; a missing one is logged and the image keeps
    /// no picture.
    void SetSprite(std::string_view name);
    void SetSprite(std::optional<Sprite> sprite) { _picture = std::move(sprite); }
    const Sprite* GetSprite() const { return _picture ? &*_picture : nullptr; }

    float FillAmount() const { return _fillAmount; }
    /// Held within 0..1.
    void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }

    /// Canvas units per picture pixel.
    float PixelsPerUnit() const;
    /// Sizes the rectangle to the picture's own size.
    void SetNativeSize();

    void Populate(const UiDraw& draw) const override;

    REFLECT_CLASS(UIImage, (Graphic), (Type, Fill, FillFromEnd, FillClockwise), (), (_fillAmount, _sprite))

protected:
    void Awake() override;

private:
    void PopulateSliced(const Rect& area, const Sprite& sprite, const UiDraw& draw) const;
    void PopulateRadial(const Rect& area, const Rect& uv, const UiDraw& draw) const;

    std::optional<Sprite> _picture;
    /// The name a template gave; the picture is looked up from it once.
    std::string _sprite;
    float _fillAmount = 1.0f;
};

}  // namespace Mitosa
