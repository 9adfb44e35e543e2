/*
 * Draws SVG text at the requested size with the image library, then copies the surface out through
 * CopyPixels and premultiplies the copy.
 */
#include "engine/desktop/svg_rasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "engine/desktop/surface_pixels.h"

namespace Mitosa {

std::optional<Image> RasteriseSvg(std::string_view text, int width, int height, std::string& error) {
    if (width < 1 || height < 1) {
        error = "the picture has no size";
        return std::nullopt;
    }
    // The stream reads `text` in place, so its bytes must stay alive until the load is done.
    SDL_RWops* stream = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> drawn(IMG_LoadSizedSVG_RW(stream, width, height),
                                                                         SDL_FreeSurface);
    // The loader leaves the stream open for its caller to close.
    SDL_RWclose(stream);
    if (!drawn) {
        error = SDL_GetError();
        return std::nullopt;
    }
    std::optional<Image> image = CopyPixels(drawn.get(), error);
    if (image) image->Premultiply();
    return image;
}

}  // namespace Mitosa
