#include "engine/desktop/svg_rasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace Mitosa {

std::optional<Image> RasteriseSvg(std::string_view text, int width, int height, std::string& error) {
    if (width < 1 || height < 1) {
        error = "the picture has no size";
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> drawn(IMG_LoadSizedSVG_RW(stream, width, height),
                                                                         SDL_FreeSurface);
    SDL_RWclose(stream);
    if (!drawn) {
        error = SDL_GetError();
        return std::nullopt;
    }
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ABGR8888, 0), SDL_FreeSurface);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }

    Image image = Image::Blank(rgba->w, rgba->h);
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.Row(y), static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    image.Premultiply();
    return image;
}

}  // namespace Mitosa
