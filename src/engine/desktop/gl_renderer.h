// Turns the draw list into OpenGL ES 3.0 draw calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace Mitosa {

class Atlas;
class GlyphAtlas;

/// Draws with one shader: the atlas's premultiplied texel times the vertex tint, blended as premultiplied alpha,
/// with mipmaps so that edges stay smooth when a picture is drawn small; glyph vertices read their distance field
/// from the glyph pages instead, so text shares the batch. One draw call per batch. Needs a current
/// GL ES 3.0 context for its whole life, and is made and used on that context's thread.
class GlRenderer {
public:
    /// Null, and why in `error`, when the context lacks what it needs.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Uploads the sheet when `version` differs from the one uploaded last.
    void UseAtlas(const Atlas& atlas, std::uint32_t version);
    /// Uploads the glyph pages whose version changed.
    void UseGlyphs(const GlyphAtlas& glyphs);
    void Draw(const DrawList& list);
    /// What the framebuffer holds now, top row first, opaque.
    Image ReadPixels(int width, int height) const;

    /// Draw calls made by the last `Draw`.
    int DrawCalls() const { return _drawCalls; }

private:
    GlRenderer() = default;
    bool Build(std::string& error);

    unsigned _program = 0;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _texture = 0;
    unsigned _glyphTexture = 0;
    std::vector<std::uint32_t> _glyphVersions;
    int _viewProjection = -1;
    std::uint32_t _atlasVersion = 0;
    int _drawCalls = 0;
};

}  // namespace Mitosa
