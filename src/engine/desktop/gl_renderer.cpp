/*
 * Draws a frame's list of views and batches with one vertex array, two streamed buffers and two
 * programs per shader kind, all set up once by `Build`. The atlas or a render texture is read from
 * texture unit 0 and the glyph pages from unit 1; code that switches to unit 1 switches back,
 * because the other uploads bind to whichever unit is active. `UseAtlas` and `UseGlyphs` have to
 * run before the `Draw` that needs their pictures. Colours are premultiplied from the vertex
 * shader to the blend. `Draw` ends with the screen's framebuffer bound, which is what `ReadPixels`
 * then reads.
 */
#include "engine/desktop/gl_renderer.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/atlas.h"
#include "engine/render/render_texture.h"
#include "engine/render/text/glyph_atlas.h"

namespace Mitosa {
namespace {

// The locations 0 to 3 match the attribute pointers set in `Build`. The tint is premultiplied
// here: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5). `aGlyph` arrives as whole numbers from 0 to
// 255, so x works as a flag and y as a layer number, and only z, the edge value, is brought down
// to 0 to 1 to compare with the field.
constexpr const char* kVertexShader = R"(#version 300 es
uniform mat4 uViewProjection;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
layout(location = 3) in vec4 aGlyph;
out vec2 vUv;
out vec2 vWorld;
out vec4 vTint;
flat out vec3 vGlyph;
void main() {
    vUv = aUv;
    vWorld = aPosition;
    vGlyph = vec3(aGlyph.x, aGlyph.y, aGlyph.z / 255.0);
    vTint = vec4(aTint.rgb * aTint.a, aTint.a);
    gl_Position = uViewProjection * vec4(aPosition, 0.0, 1.0);
}
)";

/// What every program shares: the inputs, and `Picture()`, the tinted colour of a picture's fragment, which is each
/// program's own.
constexpr const char* kFragmentHead = R"(#version 300 es
precision mediump float;
uniform sampler2D uAtlas;
uniform mediump sampler2DArray uGlyphs;
uniform vec4 uParams[4];
in vec2 vUv;
in vec2 vWorld;
in vec4 vTint;
flat in vec3 vGlyph;
out vec4 fragColor;
vec4 Picture();
)";

/// The main of a run with glyphs: their vertices read the distance field, so that text shares the run of any
/// material. A software rasteriser runs both sides of the branch for every pixel, which is why a run without
/// glyphs takes the plain main below.
constexpr const char* kGlyphsMain = R"(
void main() {
    if (vGlyph.x < 0.5) {
        fragColor = Picture();
        return;
    }
    // A distance field: inked above the edge value, with a ramp one screen pixel wide at any scale.
    float field = texture(uGlyphs, vec3(vUv, vGlyph.y)).r;
    float ramp = max(fwidth(field) * 0.7, 1.0 / 255.0);
    fragColor = vTint * smoothstep(vGlyph.z - ramp, vGlyph.z + ramp, field);
}
)";

constexpr const char* kPicturesMain = R"(
void main() { fragColor = Picture(); }
)";

// Texel and tint are both premultiplied, so their product is too, and the blend can add it as it
// is.
constexpr const char* kSpritePicture = R"(
vec4 Picture() { return texture(uAtlas, vUv) * vTint; }
)";

// uParams[0].x: how grey, 0 to 1. The picture is greyed as tinted, so a coloured image turns grey too.
constexpr const char* kGrayscalePicture = R"(
vec4 Picture() {
    vec4 tinted = texture(uAtlas, vUv) * vTint;
    float grey = dot(tinted.rgb, vec3(0.299, 0.587, 0.114));
    return vec4(mix(tinted.rgb, vec3(grey), clamp(uParams[0].x, 0.0, 1.0)), tinted.a);
}
)";

// uParams[0]: the tile's place on the atlas (x, y, width, height); uParams[1].xy: tiles per world unit, and .zw the
// world point the pattern starts from. Views are flat, so the pattern's footprint (texels of the tile per screen
// pixel) is the same at every pixel: the mipmap level comes from it and uPixelsPerUnit, one for the whole quad, so
// the wrap's seams do not fall to the smallest mipmap, and a software rasteriser samples as cheaply as a sprite. The
// place is kept a texel inside the tile, so that neither its neighbours on the atlas nor a half-covered edge row of
// the picture show as a line at the seams; and the level stops where the atlas's padding still holds the tile's own
// edge, since below it a far-out board would show a grid of seams.
constexpr const char* kTiledPicture = R"(
const float kLargestFootprint = 2.0;
uniform vec2 uPixelsPerUnit;
vec4 Picture() {
    vec2 repeat = (vWorld - uParams[1].zw) * uParams[1].xy;
    vec2 size = vec2(textureSize(uAtlas, 0));
    vec2 inset = 1.0 / size;
    vec2 inside = clamp(uParams[0].xy + fract(repeat) * uParams[0].zw, uParams[0].xy + inset,
                        uParams[0].xy + uParams[0].zw - inset);
    vec2 texelsPerPixel = uParams[1].xy * uParams[0].zw * size / uPixelsPerUnit;
    float footprint = max(texelsPerPixel.x, texelsPerPixel.y);
    return textureLod(uAtlas, inside, log2(min(footprint, kLargestFootprint))) * vTint;
}
)";

struct ProgramSource {
    ShaderKind Kind;
    const char* Picture;
};

// `Build` uses each kind's value as an index into `_programs`, so it must stay below that array's
// length of 8. A kind without a row here keeps a program Id of 0 and is drawn as a sprite by
// `ProgramFor`.
constexpr ProgramSource kPrograms[] = {
    {ShaderKind::Sprite, kSpritePicture},
    {ShaderKind::Grayscale, kGrayscalePicture},
    {ShaderKind::Tiled, kTiledPicture},
};

// Returns the shader's id, or 0 with the compiler's message in `error`. The null lengths tell GL
// that every source string ends with a zero, and GL joins the strings in order. A message longer
// than the buffer is cut short.
GLuint Compile(GLenum kind, std::initializer_list<const char*> sources, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.begin(), nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = fmt::format("the shader does not compile: {}", log);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// The constructor is private, so `make_unique` cannot be used. When `Build` fails halfway, the
// destructor frees what was made; ids still at 0 are ignored by GL's delete calls.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Build(error)) return nullptr;
    return renderer;
}

// The fragment shader is three strings in a fixed order: the head, which must come first for its
// `#version` line and declares `Picture()`, then the main that calls it, then the kind's source
// that defines it. A failed vertex shader skips the fragment one, so `error` keeps the first
// message.
unsigned GlRenderer::Link(const char* picture, bool glyphs, std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, {kVertexShader}, error);
    const GLuint fragment =
        vertex ? Compile(GL_FRAGMENT_SHADER, {kFragmentHead, glyphs ? kGlyphsMain : kPicturesMain, picture}, error) : 0;
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion here and goes when the program
    // does, so nothing else has to keep these ids.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "the shader does not link";
        glDeleteProgram(program);
        return 0;
    }
    // Uniforms are set on the program in use, and the program remembers them, so `Draw` need not
    // name the texture units again. The variant without glyphs does not read `uGlyphs`; its
    // location is then -1, which GL ignores.
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "uAtlas"), 0);
    glUniform1i(glGetUniformLocation(program, "uGlyphs"), 1);
    return program;
}

bool GlRenderer::Build(std::string& error) {
    for (const ProgramSource& source : kPrograms) {
        for (const bool glyphs : {true, false}) {
            Program& program = _programs[static_cast<std::size_t>(source.Kind)][glyphs ? 1 : 0];
            program.Id = Link(source.Picture, glyphs, error);
            if (!program.Id) return false;
            // A uniform that a kind does not use has location -1. GL ignores uploads to -1, and
            // `Draw` also uses it to skip `uPixelsPerUnit`.
            program.ViewProjection = glGetUniformLocation(program.Id, "uViewProjection");
            program.Params = glGetUniformLocation(program.Id, "uParams");
            program.PixelsPerUnit = glGetUniformLocation(program.Id, "uPixelsPerUnit");
        }
    }

    // The vertex array is bound first because it records the index buffer and the attribute
    // pointers. Each pointer also takes the vertex buffer bound at that moment, so both buffers
    // must be bound before the pointers are set.
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, Uv)));
    glEnableVertexAttribArray(2);
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, Tint)));
    glEnableVertexAttribArray(3);
    // Not normalised, so a byte of 1 arrives as 1.0 and passes the shader's 0.5 test. Four bytes
    // are read starting at `Kind`, so the fields after it in `Vertex` must keep their order and
    // size.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, Kind)));

    glGenTextures(1, &_texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    // This filter reads mipmaps, so the texture cannot be sampled properly until `UseAtlas` has
    // filled its levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &_glyphTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _glyphTexture);
    // Room for the largest number of pages is taken at once, one layer per page, with contents
    // undefined until `UseGlyphs` writes them. There is one level only, hence the plain linear
    // filter below.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, GlyphAtlas::kPageSide, GlyphAtlas::kPageSide, GlyphAtlas::kMaxPages, 0,
                 GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Back to unit 0: the blank texture below, `UseAtlas` and `SyncTargets` bind without choosing
    // a unit, and on unit 1 their bindings would miss the sampler that reads them.
    glActiveTexture(GL_TEXTURE0);

    // What a run reads when its render texture is gone: one clear pixel.
    glGenTextures(1, &_blankTexture);
    glBindTexture(GL_TEXTURE_2D, _blankTexture);
    const std::uint8_t clear[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glEnable(GL_BLEND);
    // For premultiplied colours: the source is added whole and what lies beneath is dimmed by the
    // source's alpha. Half-clear red (0.5, 0, 0, 0.5) over white gives (1, 0.5, 0.5).
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    // The flipped projection of render textures reverses the winding of triangles, so culling
    // would treat them differently from those on the screen.
    glDisable(GL_CULL_FACE);
    // GL holds an error until it is asked for, so one check here covers all the calls above.
    if (const GLenum failure = glGetError(); failure != GL_NO_ERROR) {
        error = fmt::format("setting up drawing failed with GL error {:#x}", failure);
        return false;
    }
    return true;
}

// The context must still be current here. Targets hold bare ids that free nothing by themselves,
// so each is deleted by hand.
GlRenderer::~GlRenderer() {
    for (const Target& target : _targets) {
        glDeleteFramebuffers(1, &target.Framebuffer);
        glDeleteTextures(1, &target.Texture);
    }
    glDeleteTextures(1, &_blankTexture);
    glDeleteTextures(1, &_glyphTexture);
    glDeleteTextures(1, &_texture);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
    for (const auto& kind : _programs) {
        for (const Program& program : kind) glDeleteProgram(program.Id);
    }
}

// Binds on the active unit, which must be 0. The stored version starts at 0, so a sheet given as
// version 0 counts as uploaded already.
void GlRenderer::UseAtlas(const Atlas& atlas, std::uint32_t version) {
    if (version == _atlasVersion) return;
    _atlasVersion = version;
    const Image& sheet = atlas.Sheet();
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sheet.Width, sheet.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sheet.Pixels.data());
    // Levels made beforehand on other threads are only copied; generating them here would hold up the frame.
    const std::vector<Image>& levels = atlas.Mipmaps();
    if (levels.empty()) {
        glGenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    // The sheet itself is level 0, so `levels[0]` goes to level 1, `levels[1]` to level 2 and so
    // on.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Image& level = levels[i];
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, level.Width, level.Height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.Pixels.data());
    }
}

void GlRenderer::UseGlyphs(const GlyphAtlas& glyphs) {
    // The texture's layers have a fixed side, so an atlas with pages of another size is left out
    // and the layers stay as they were.
    if (glyphs.PageSide() != GlyphAtlas::kPageSide) return;
    // Grows the list on the first call, with every version at 0; later calls leave it as it is.
    _glyphVersions.resize(GlyphAtlas::kMaxPages, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _glyphTexture);
    // Pages have one byte per pixel and no padding between rows. With an alignment of 4, GL would
    // skip bytes at the end of any row whose length is not a multiple of 4. It goes back to 4
    // after the loop for the uploads of four-byte pixels.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int page = 0; page < glyphs.PageCount() && page < GlyphAtlas::kMaxPages; ++page) {
        if (glyphs.PageVersion(page) == _glyphVersions[std::size_t(page)]) continue;
        _glyphVersions[std::size_t(page)] = glyphs.PageVersion(page);
        // Replaces one whole layer and leaves the other pages alone.
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, page, GlyphAtlas::kPageSide, GlyphAtlas::kPageSide, 1, GL_RED,
                        GL_UNSIGNED_BYTE, glyphs.PagePixels(page).data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glActiveTexture(GL_TEXTURE0);
}

// Makes `_targets` match the list: frees those no longer listed, then makes the new ones and gives
// fresh storage to those whose size or format changed. It leaves the screen's framebuffer bound
// and the scissor test off.
void GlRenderer::SyncTargets(const DrawList& list) {
    std::erase_if(_targets, [&list](const Target& target) {
        const bool live = std::any_of(list.Targets.begin(), list.Targets.end(),
                                      [&target](const DrawTarget& wanted) { return wanted.Id == target.Id; });
        // The ids are freed inside the test because erasing a `Target` does not free them. The
        // test runs once per element, so no id is freed twice.
        if (!live) {
            glDeleteFramebuffers(1, &target.Framebuffer);
            glDeleteTextures(1, &target.Texture);
        }
        return !live;
    });
    for (const DrawTarget& wanted : list.Targets) {
        auto found = std::find_if(_targets.begin(), _targets.end(),
                                  [&wanted](const Target& target) { return target.Id == wanted.Id; });
        if (found == _targets.end()) {
            // Only the ids are made here. The new target's size is still 0 by 0, so the comparison
            // below sees a change and gives it storage. The insertion can move the vector's
            // elements, so `found` is taken from its result.
            Target made;
            made.Id = wanted.Id;
            glGenTextures(1, &made.Texture);
            glGenFramebuffers(1, &made.Framebuffer);
            found = _targets.insert(_targets.end(), made);
        }
        Target& target = *found;
        // An unchanged target keeps what was drawn into it, so its picture lasts from frame to
        // frame until a view clears it or draws over it.
        if (target.Width == wanted.Width && target.Height == wanted.Height && target.Format == wanted.Format) continue;
        target.Width = wanted.Width;
        target.Height = wanted.Height;
        target.Format = wanted.Format;
        glBindTexture(GL_TEXTURE_2D, target.Texture);
        // This format has no alpha, so it reads back as opaque and its cleared pixels are black
        // rather than clear.
        if (wanted.Format == static_cast<std::uint8_t>(RenderTextureFormat::Rgb565)) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB565, wanted.Width, wanted.Height, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                         nullptr);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, wanted.Width, wanted.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, target.Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.Texture, 0);
        // New storage holds undefined pixels, and a clear obeys the scissor rectangle, so the test
        // is turned off to clear the whole texture.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The pointer leads into `_targets`, so it holds only until the next `SyncTargets`.
const GlRenderer::Target* GlRenderer::FindTarget(std::uint32_t id) const {
    for (const Target& target : _targets) {
        if (target.Id == id) return &target;
    }
    return nullptr;
}

// Views are drawn in list order, so a view must come after the one that fills a render texture to
// show this frame's picture of it. Batches must be sorted by view, in the same order as the views,
// because one index walks through them without going back.
void GlRenderer::Draw(const DrawList& list) {
    _drawCalls = 0;
    SyncTargets(list);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    // Both buffers get new storage every frame, so the driver need not wait for the GPU to finish
    // with the last frame's data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices.size() * sizeof(Vertex)), list.Vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices.size() * sizeof(std::uint32_t)),
                 list.Indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, list.ScreenWidth, list.ScreenHeight);
    // The whole screen is cleared to opaque black first, which covers places no view reaches. The
    // scissor test then goes on so that each view's own clear stays within its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);

    // A render texture is drawn upside down, so that its rows lie top first like the atlas's.
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), Vector3(1.0f, -1.0f, 1.0f));
    std::size_t batch = 0;
    for (std::uint32_t view = 0; view < list.Views.size(); ++view) {
        const DrawView& drawView = list.Views[view];
        int y = drawView.Y;
        glm::mat4 viewProjection = drawView.ViewProjection;
        if (drawView.Target != 0) {
            const Target* target = FindTarget(drawView.Target);
            // The batches of a view whose target is gone still have to be passed over. Otherwise
            // `batch` would stay on this view and nothing in the later views would be drawn.
            if (!target) {
                while (batch < list.Batches.size() && list.Batches[batch].View == view) ++batch;
                continue;
            }
            glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer);
            // The rectangle is mirrored along with the picture: in a texture 256 high, a view with
            // Y 0 and height 100 starts at 256 - 0 - 100 = 156.
            y = target->Height - drawView.Y - drawView.Height;
            viewProjection = flip * viewProjection;
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        // Screen pixels per world unit along each world axis.
        const Vector2 pixelsPerUnit(
            glm::length(Vector2(viewProjection[0][0] * drawView.Width, viewProjection[0][1] * drawView.Height)) * 0.5f,
            glm::length(Vector2(viewProjection[1][0] * drawView.Width, viewProjection[1][1] * drawView.Height)) * 0.5f);
        glViewport(drawView.X, y, drawView.Width, drawView.Height);
        // The viewport does not limit `glClear`, so the scissor rectangle has to follow it.
        glScissor(drawView.X, y, drawView.Width, drawView.Height);
        if (drawView.Clear) {
            const Color& clear = *drawView.Clear;
            // Premultiplied like everything else drawn, so that a half-clear background blends
            // correctly when the texture is read.
            glClearColor(clear.R * clear.A, clear.G * clear.A, clear.B * clear.A, clear.A);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (; batch < list.Batches.size() && list.Batches[batch].View == view; ++batch) {
            const DrawBatch& run = list.Batches[batch];
            const DrawMaterial& material = list.Materials[run.Material];
            const Program& program = ProgramFor(material.Program, run.Glyphs);
            glUseProgram(program.Id);
            glUniformMatrix4fv(program.ViewProjection, 1, GL_FALSE, &viewProjection[0][0]);
            // Sends the parameters as one block from the first one's x, so they must lie end to
            // end in memory, four floats each.
            glUniform4fv(program.Params, static_cast<GLsizei>(kMaxShaderParameters), &material.Parameters[0].x);
            // Clip space is 2 wide, hence the half in the sum above: a scale of 0.1 across 1280
            // pixels gives 0.1 * 1280 * 0.5 = 64 pixels per unit.
            if (program.PixelsPerUnit >= 0) glUniform2f(program.PixelsPerUnit, pixelsPerUnit.x, pixelsPerUnit.y);
            // Chosen anew for each batch, since the one before may have left the other mode.
            // Additive leaves what lies beneath undimmed, so overlaps grow brighter until they
            // reach 1.
            if (material.Blend == BlendMode::Additive)
                glBlendFunc(GL_ONE, GL_ONE);
            else
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            GLuint texture = _texture;
            // Here 0 means the atlas; another value is the Id of a render texture, which may no
            // longer be listed.
            if (material.Texture != 0) {
                const Target* target = FindTarget(material.Texture);
                // A texture cannot be read while it is drawn into.
                texture = target && target->Id != drawView.Target ? target->Texture : _blankTexture;
            }
            glBindTexture(GL_TEXTURE_2D, texture);
            // GL wants the start as an offset in bytes: a `FirstIndex` of 6 becomes 24. It is
            // widened before multiplying so that a large index does not overflow 32 bits on a
            // 64-bit build.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.IndexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(std::uintptr_t{run.FirstIndex} * sizeof(std::uint32_t)));
            ++_drawCalls;
        }
    }
    // Leaves the state as `Build` set it, with the screen's framebuffer bound for `ReadPixels`.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// A kind with no program of its own is drawn as a plain sprite, in the same glyph variant so that
// its text still shows. `Build` fails unless both sprite variants link, so the fallback exists.
const GlRenderer::Program& GlRenderer::ProgramFor(ShaderKind kind, bool glyphs) const {
    const std::size_t variant = glyphs ? 1 : 0;
    const Program& program = _programs[static_cast<std::size_t>(kind)][variant];
    return program.Id ? program : _programs[static_cast<std::size_t>(ShaderKind::Sprite)][variant];
}

// Reads whichever framebuffer is bound, the screen's after `Draw`. Call it before the buffers are
// swapped, since the back buffer's contents are not guaranteed afterwards. GL gives the bottom row
// first, hence the flip.
Image GlRenderer::ReadPixels(int width, int height) const {
    Image image = Image::Blank(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    image.FlipRows();
    // The screen shows the colour as blended, whatever alpha the framebuffer keeps.
    for (std::size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255;
    return image;
}

}  // namespace Mitosa
