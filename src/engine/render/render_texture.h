// A texture that cameras draw into and pictures read from.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"
#include "engine/render/material_values.h"

namespace Mitosa {

enum class RenderTextureFormat : std::uint8_t {
    /// Eight bits a channel with alpha, premultiplied like everything drawn.
    Rgba8,
    /// Opaque, five-six-five bits: half the memory for a picture with no see-through parts.
    Rgb565,
};
REFLECT_ENUM(RenderTextureFormat, Rgba8, Rgb565)

/// Owned by whoever makes it; others keep its `Id`, which reads as absent once it is destroyed: a camera that
/// targets a destroyed texture draws nothing, a picture that shows one shows nothing. It lists itself with the
/// render world while it lives; the backend makes, resizes and frees the GPU side to match. Its rows are stored
/// top row first, like the atlas, so a picture reads it the right way up.
class RenderTexture {
public:
    static constexpr int kMaxSide = 4096;

    /// Sides are kept between 1 and `kMaxSide`.
    RenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::Rgba8);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    /// The live texture of that id, or null.
    static const RenderTexture* Find(RenderTextureId id);

    RenderTextureId Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    RenderTextureFormat Format() const { return _format; }
    void Resize(int width, int height);

    /// The whole texture as a material's texture parameter.
    MaterialTexture AsTexture() const { return {{0.0f, 0.0f, 1.0f, 1.0f}, _id}; }

private:
    RenderTextureId _id = 0;
    int _width = 1;
    int _height = 1;
    RenderTextureFormat _format;
};

}  // namespace Mitosa
