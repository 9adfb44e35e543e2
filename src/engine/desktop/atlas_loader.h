// Builds the atlas from the pictures among the assets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/atlas.h"

namespace Mitosa {

class Resources;

/// Rasterises every SVG under `folder` of the assets (at any depth; the sprite is named by its path inside the
/// folder, "Battle/Cell") at `scale` pixels per picture pixel, and packs them. A picture with a mistake is logged
/// with its file and left out; nothing, and why in `error`, when the folder holds no picture or they do not fit.
std::optional<Atlas> LoadAtlas(std::string_view folder, float scale, std::string& error);
/// The same from the assets of `resources`, on any thread: the engine's services are the main thread's.
std::optional<Atlas> LoadAtlas(const Resources& resources, std::string_view folder, float scale, std::string& error);

}  // namespace Mitosa
