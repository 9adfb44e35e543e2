// The smaller copies of a picture that a sampler reads when it is drawn smaller than its pixels.
#pragma once

#include <vector>

#include "engine/render/image.h"

namespace Mitosa {

/// The levels below `top`, largest first, down to one pixel: each is the one above halved (rounded down, never
/// below one pixel) and every pixel is the rounded mean of the two by two pixels it covers, or of the two or one
/// that a single row or column leaves. For a power-of-two picture that is the box filter of mipmaps that a GL driver
/// generates; premultiplied pixels stay premultiplied. The rows of the larger levels are shared out over a few threads.
std::vector<Image> BuildMipmaps(const Image& top);

}  // namespace Mitosa
