/*
 * Copies a surface of whatever pixel format into an image through a temporary RGBA conversion,
 * which is freed on every return.
 */
#include "engine/desktop/surface_pixels.h"

#include <SDL.h>

#include <cstring>
#include <memory>

namespace Mitosa {

std::optional<Image> CopyPixels(SDL_Surface* surface, std::string& error) {
    // A null surface gives a null conversion, so both failures leave through the same check.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr, SDL_FreeSurface);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Image image = Image::Blank(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        // Pitch may exceed width times 4, so rows are copied singly.
        std::memcpy(image.Row(y), static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

}  // namespace Mitosa
