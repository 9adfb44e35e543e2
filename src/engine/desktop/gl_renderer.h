// Turns the draw list into OpenGL ES 3.0 draw calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <array>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace Mitosa {

class Atlas;
class GlyphAtlas;

/// Draws with one program per kind of shader: the picture's premultiplied texel (from the atlas, with mipmaps so
/// that edges stay smooth when a picture is drawn small, or from a render texture) times the vertex tint, blended
/// as the material says; glyph vertices read their distance field from the glyph pages instead, so text shares the
/// batch, and a batch without glyphs is drawn by a program that leaves their path out. Render textures are framebuffers
/// it makes, resizes and frees as the draw list lists them. One draw call per batch. Needs a current GL ES 3.0 context
/// for its whole life, and is made and used on that context's thread.
class GlRenderer {
public:
    /// Null, and why in `error`, when the context lacks what it needs.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Uploads the sheet when `version` differs from the one uploaded last, with the atlas's mipmaps when it has
    /// them and with mipmaps generated here when not.
    void UseAtlas(const Atlas& atlas, std::uint32_t version);
    /// Uploads the glyph pages whose version changed.
    void UseGlyphs(const GlyphAtlas& glyphs);
    void Draw(const DrawList& list);
    /// What the framebuffer holds now, top row first, opaque.
    Image ReadPixels(int width, int height) const;

    /// Draw calls made by the last `Draw`.
    int DrawCalls() const { return _drawCalls; }

private:
    struct Program {
        unsigned Id = 0;
        int ViewProjection = -1;
        int Params = -1;
        int PixelsPerUnit = -1;
    };
    struct Target {
        std::uint32_t Id = 0;
        unsigned Framebuffer = 0;
        unsigned Texture = 0;
        int Width = 0;
        int Height = 0;
        std::uint8_t Format = 0;
    };

    GlRenderer() = default;
    bool Build(std::string& error);
    /// A program whose pictures are `picture`, with the glyph path or without it.
    static unsigned Link(const char* picture, bool glyphs, std::string& error);
    void SyncTargets(const DrawList& list);
    const Target* FindTarget(std::uint32_t id) const;
    const Program& ProgramFor(ShaderKind kind, bool glyphs) const;

    /// Each kind's program without the glyph path, then with it.
    std::array<std::array<Program, 2>, 8> _programs{};
    std::vector<Target> _targets;
    unsigned _blankTexture = 0;
    unsigned _vertexArray = 0;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _texture = 0;
    unsigned _glyphTexture = 0;
    std::vector<std::uint32_t> _glyphVersions;
    std::uint32_t _atlasVersion = 0;
    int _drawCalls = 0;
};

}  // namespace Mitosa
