/*
 * Moves pictures between image files and the engine's `Image` by way of SDL surfaces, which free
 * themselves on every way out.
 */
#include "engine/desktop/png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fmt/format.h>

#include <memory>

#include "engine/desktop/surface_pixels.h"

namespace Mitosa {

// The surface borrows the image's memory at four bytes a pixel, so a row 100 wide takes 400 bytes.
bool SavePng(const Image& image, const std::filesystem::path& file, std::string& error) {
    if (image.Empty()) {
        error = "there is no picture to save";
        return false;
    }
    // SDL only reads the pixels, whatever the constness of its interface.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.Pixels.data()), image.Width, image.Height,
                                           32, image.Width * 4, SDL_PIXELFORMAT_ABGR8888),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        error = fmt::format("cannot write {}: {}", file.string(), SDL_GetError());
        return false;
    }
    return true;
}

std::optional<Image> LoadPng(const std::filesystem::path& file, std::string& error) {
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
    // The message is copied before `CopyPixels` can put its own reason in its place, and is used
    // only when no image comes out.
    std::string problem = SDL_GetError();
    std::optional<Image> image = loaded ? CopyPixels(loaded.get(), problem) : std::nullopt;
    if (!image) error = fmt::format("cannot read {}: {}", file.string(), problem);
    return image;
}

}  // namespace Mitosa
