// Writes pixels to a PNG file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/image.h"

namespace Mitosa {

/// Saves `image` (straight alpha) as a PNG at `file`; false, and why in `error`, when it cannot.
bool SavePng(const Image& image, const std::filesystem::path& file, std::string& error);

/// Reads a PNG (or any picture the image library knows) as straight-alpha RGBA; nothing, and why in `error`, when
/// it cannot.
std::optional<Image> LoadPng(const std::filesystem::path& file, std::string& error);

}  // namespace Mitosa
