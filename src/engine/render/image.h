// Pixels in memory, as the atlas is built from them and a screenshot is read into them.
#pragma once

#include <cstdint>
#include <vector>

namespace Mitosa {

/// Rows of RGBA bytes, top row first. Whether the colour is premultiplied is the holder's contract.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;

    static Image Blank(int width, int height);
    bool Empty() const { return Width <= 0 || Height <= 0; }
    std::uint8_t* Row(int y) { return Pixels.data() + static_cast<std::size_t>(y) * Width * 4; }
    const std::uint8_t* Row(int y) const { return Pixels.data() + static_cast<std::size_t>(y) * Width * 4; }

    /// Straight alpha to premultiplied, and back; a fully clear pixel becomes all zero.
    void Premultiply();
    void Unpremultiply();
    /// Turns it upside down, for pixels read from a framebuffer that starts at the bottom.
    void FlipRows();
};

}  // namespace Mitosa
