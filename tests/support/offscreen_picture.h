// Drawing the scene offscreen, for the tests that save what a player would see.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/canvas/text_label_layout.h"
#include "engine/desktop/atlas_loader.h"
#include "engine/desktop/gl_renderer.h"
#include "engine/desktop/window.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/render/text/glyph_atlas.h"

namespace Mitosa::Testing {

/// An offscreen window of the running engine at a given size, with the game's pictures at the density the game
/// uses, the common scripts' glyphs baked and canvas text set by the real text layout.
class OffscreenPicture {
public:
    OffscreenPicture() = default;
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;
    ~OffscreenPicture() { Close(); }

    /// False, with the reason in `error`, when nothing can be drawn here.
    bool Open(std::string_view title, Vector2Int size, std::string& error) {
        _size = size;
        if (!(_video = DesktopVideo::Start(true, error))) return false;
        if (!(_window = Window::Open(std::string(title), size, error))) return false;
        if (!(_renderer = GlRenderer::Create(error))) return false;
        Screen::Current().Report(_window->DrawableSize(), 1.0f);
        std::optional<Atlas> atlas = LoadAtlas("Sprites", kPictureDensity, error);
        if (!atlas) return false;
        RenderWorld::Current().SetAtlas(std::move(*atlas));
        GlyphAtlas::Current().PrebakeCommonScripts();
        TextLabelLayout::Install();
        return true;
    }

    /// The world's last draw list, drawn and read back.
    Image Draw() {
        const RenderWorld& world = RenderWorld::Current();
        _renderer->UseAtlas(world.GetAtlas(), world.AtlasVersion());
        _renderer->UseGlyphs(GlyphAtlas::Current());
        _renderer->Draw(world.Frame());
        return _renderer->ReadPixels(_size.x, _size.y);
    }

    /// Lets the window go before the engine ends, newest first.
    void Close() {
        _renderer.reset();
        _window.reset();
        _video.reset();
    }

private:
    /// Pictures are rasterised at twice the screen's density, as the game does.
    static constexpr float kPictureDensity = 2.0f;

    Vector2Int _size{0, 0};
    std::unique_ptr<DesktopVideo> _video;
    std::unique_ptr<Window> _window;
    std::unique_ptr<GlRenderer> _renderer;
};

}  // namespace Mitosa::Testing
