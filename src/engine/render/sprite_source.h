// What a picture file says about the sprite made from it.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/sprite.h"

namespace Mitosa {

/// The sprite an SVG text describes, apart from where it lands on the atlas. The root's `width` and `height`
/// (plain numbers or "px") give its size; optional root attributes `data-pivot="x y"`,
/// `data-border="left bottom right top"` and `data-pixels-per-unit="n"` give the rest.
struct SpriteSource {
    Sprite Description;
    std::string Text;
};

/// Reads the description out of `text`. On a mistake it returns false and says what is wrong in `error`.
bool ReadSpriteSource(std::string name, std::string text, SpriteSource& source, std::string& error);

}  // namespace Mitosa
