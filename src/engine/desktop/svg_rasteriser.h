// Turns hand-written SVG into pixels.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/image.h"

namespace Mitosa {

/// Draws `text` at `width` by `height` pixels, premultiplied. Nothing, and why in `error`, when it cannot be read.
/// Needs no window or display.
std::optional<Image> RasteriseSvg(std::string_view text, int width, int height, std::string& error);

}  // namespace Mitosa
