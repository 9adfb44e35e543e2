/*
 * Makes zeroed RGBA images and changes them in place, between straight and premultiplied alpha and
 * between row orders.
 */
#include "engine/render/image.h"

#include <algorithm>

namespace Mitosa {

Image Image::Blank(int width, int height) {
    Image image;
    image.Width = std::max(width, 0);
    image.Height = std::max(height, 0);
    image.Pixels.assign(static_cast<std::size_t>(image.Width) * image.Height * 4, 0);
    return image;
}

void Image::Premultiply() {
    for (std::size_t i = 0; i + 3 < Pixels.size(); i += 4) {
        const unsigned alpha = Pixels[i + 3];
        // Adding 127 rounds to the nearest value: 201 at alpha 128 is 100.9 and becomes 101.
        for (std::size_t c = 0; c < 3; ++c)
            Pixels[i + c] = static_cast<std::uint8_t>((Pixels[i + c] * alpha + 127) / 255);
    }
}

void Image::Unpremultiply() {
    for (std::size_t i = 0; i + 3 < Pixels.size(); i += 4) {
        const unsigned alpha = Pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Half of alpha is added for rounding, and the cap holds a colour greater than its
            // alpha at 255 instead of letting it wrap.
            Pixels[i + c] =
                alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (Pixels[i + c] * 255 + alpha / 2) / alpha));
        }
    }
}

void Image::FlipRows() {
    const std::size_t stride = static_cast<std::size_t>(Width) * 4;
    // The middle row of an odd height stays where it is.
    for (int top = 0, bottom = Height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(Row(top), Row(top) + stride, Row(bottom));
    }
}

}  // namespace Mitosa
