#include "engine/desktop/gl_renderer.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <cstddef>

#include "engine/render/atlas.h"
#include "engine/render/text/glyph_atlas.h"

namespace Mitosa {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
uniform mat4 uViewProjection;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
layout(location = 3) in vec4 aGlyph;
out vec2 vUv;
out vec4 vTint;
flat out vec3 vGlyph;
void main() {
    vUv = aUv;
    vGlyph = vec3(aGlyph.x, aGlyph.y, aGlyph.z / 255.0);
    vTint = vec4(aTint.rgb * aTint.a, aTint.a);
    gl_Position = uViewProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uAtlas;
uniform mediump sampler2DArray uGlyphs;
in vec2 vUv;
in vec4 vTint;
flat in vec3 vGlyph;
out vec4 fragColor;
void main() {
    if (vGlyph.x < 0.5) {
        fragColor = texture(uAtlas, vUv) * vTint;
        return;
    }
    // A distance field: inked above the edge value, with a ramp one screen pixel wide at any scale.
    float field = texture(uGlyphs, vec3(vUv, vGlyph.y)).r;
    float ramp = max(fwidth(field) * 0.7, 1.0 / 255.0);
    fragColor = vTint * smoothstep(vGlyph.z - ramp, vGlyph.z + ramp, field);
}
)";

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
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

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Build(error)) return nullptr;
    return renderer;
}

bool GlRenderer::Build(std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "the shader does not link";
        return false;
    }
    _viewProjection = glGetUniformLocation(_program, "uViewProjection");
    glUseProgram(_program);
    glUniform1i(glGetUniformLocation(_program, "uAtlas"), 0);
    glUniform1i(glGetUniformLocation(_program, "uGlyphs"), 1);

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
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, Tint)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, Kind)));

    glGenTextures(1, &_texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenTextures(1, &_glyphTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _glyphTexture);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, GlyphAtlas::kPageSide, GlyphAtlas::kPageSide, GlyphAtlas::kMaxPages, 0,
                 GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (const GLenum failure = glGetError(); failure != GL_NO_ERROR) {
        error = fmt::format("setting up drawing failed with GL error {:#x}", failure);
        return false;
    }
    return true;
}

GlRenderer::~GlRenderer() {
    glDeleteTextures(1, &_glyphTexture);
    glDeleteTextures(1, &_texture);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteProgram(_program);
}

void GlRenderer::UseAtlas(const Atlas& atlas, std::uint32_t version) {
    if (version == _atlasVersion) return;
    _atlasVersion = version;
    const Image& sheet = atlas.Sheet();
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sheet.Width, sheet.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sheet.Pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
}

void GlRenderer::UseGlyphs(const GlyphAtlas& glyphs) {
    if (glyphs.PageSide() != GlyphAtlas::kPageSide) return;
    _glyphVersions.resize(GlyphAtlas::kMaxPages, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _glyphTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int page = 0; page < glyphs.PageCount() && page < GlyphAtlas::kMaxPages; ++page) {
        if (glyphs.PageVersion(page) == _glyphVersions[std::size_t(page)]) continue;
        _glyphVersions[std::size_t(page)] = glyphs.PageVersion(page);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, page, GlyphAtlas::kPageSide, GlyphAtlas::kPageSide, 1, GL_RED,
                        GL_UNSIGNED_BYTE, glyphs.PagePixels(page).data());
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::Draw(const DrawList& list) {
    _drawCalls = 0;
    glUseProgram(_program);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices.size() * sizeof(Vertex)), list.Vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices.size() * sizeof(std::uint32_t)),
                 list.Indices.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);

    glViewport(0, 0, list.ScreenWidth, list.ScreenHeight);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);

    std::size_t batch = 0;
    for (std::uint32_t view = 0; view < list.Views.size(); ++view) {
        const DrawView& drawView = list.Views[view];
        glViewport(drawView.X, drawView.Y, drawView.Width, drawView.Height);
        glScissor(drawView.X, drawView.Y, drawView.Width, drawView.Height);
        if (drawView.Clear) {
            const Color& clear = *drawView.Clear;
            glClearColor(clear.R * clear.A, clear.G * clear.A, clear.B * clear.A, clear.A);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, &drawView.ViewProjection[0][0]);
        for (; batch < list.Batches.size() && list.Batches[batch].View == view; ++batch) {
            const DrawBatch& run = list.Batches[batch];
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.IndexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(std::uintptr_t{run.FirstIndex} * sizeof(std::uint32_t)));
            ++_drawCalls;
        }
    }
    glDisable(GL_SCISSOR_TEST);
}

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
