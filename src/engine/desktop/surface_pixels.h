// Pixels out of the video library's surfaces; for this folder only, as it names the library's types.
#pragma once

#include <optional>
#include <string>

#include "engine/render/image.h"

struct SDL_Surface;

namespace Mitosa {

/// The surface's pixels as RGBA bytes, top row first, as they are stored (straight alpha for a loaded picture).
std::optional<Image> CopyPixels(SDL_Surface* surface, std::string& error);

}  // namespace Mitosa
