#include "engine/desktop/desktop_app.h"

#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/canvas/text_label_layout.h"
#include "engine/desktop/atlas_loader.h"
#include "engine/desktop/desktop_url_opener.h"
#include "engine/desktop/frame_limiter.h"
#include "engine/desktop/gl_renderer.h"
#include "engine/desktop/png_file.h"
#include "engine/desktop/quit_signals.h"
#include "engine/desktop/sandbox_accounts.h"
#include "engine/desktop/sandbox_services.h"
#include "engine/desktop/sdl_input.h"
#include "engine/desktop/window.h"
#include "engine/input/input_devices.h"
#include "engine/io/data_folder.h"
#include "engine/io/file_system.h"
#include "engine/render/render_types.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/render/text/font_library.h"
#include "engine/render/text/glyph_atlas.h"
#include "engine/scene/application.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"

namespace Mitosa {
namespace {

/// Pictures are drawn at twice the screen's density, so that they stay sharp when a camera comes closer.
constexpr float kPictureOversampling = 2.0f;
/// With no window nothing is drawn: the pictures are only placed on the sheet, and are made small for it.
constexpr float kHeadlessPictureScale = 0.25f;
/// Screen pixels per window point on most desktops.
constexpr float kUsualDensity = 1.0f;

/// The window, its drawing and the screen it reports; absent when headless.
struct Display {
    std::unique_ptr<DesktopVideo> Video;
    std::unique_ptr<Window> Window;
    std::unique_ptr<GlRenderer> Renderer;
    std::unique_ptr<SdlInput> Input;
    DisposableHandle FullScreenRequests;

    ~Display() {
        FullScreenRequests.Dispose();
        // Gamepads are closed while the system that opened them still runs.
        Input.reset();
        // The drawing objects belong to the context, which goes with the window.
        Renderer.reset();
        Window.reset();
    }

    void ReportSize() const { Screen::Current().Report(Window->DrawableSize(), Window->Density()); }

    void SetFullScreen(bool fullScreen) const {
        Window->SetFullScreen(fullScreen);
        Screen::Current().ReportFullScreen(Window->FullScreen());
        ReportSize();
        Log::Info("{}", Window->FullScreen() ? "Full screen" : "In a window");
    }
};

std::unique_ptr<Display> OpenDisplay(const DesktopOptions& options) {
    const bool offscreen = !DesktopVideo::HasDisplay();
    if (offscreen && options.Screenshot.empty()) {
        Log::Error(
            "There is no display to open a window on: set DISPLAY, or run with --headless, or with "
            "--screenshot FILE.png to draw offscreen");
        return nullptr;
    }
    auto display = std::make_unique<Display>();
    std::string error;
    display->Video = DesktopVideo::Start(offscreen, error);
    if (display->Video) display->Window = Window::Open(options.Title, options.Size, error);
    if (display->Window) display->Renderer = GlRenderer::Create(error);
    if (!display->Renderer) {
        Log::Error("Cannot draw: {}. Run with --headless to play without a window", error);
        return nullptr;
    }
    if (display->Video->Offscreen()) Log::Info("Drawing offscreen: no display is set");
    display->ReportSize();
    display->Input = std::make_unique<SdlInput>(InputDevices::Current());
    Services::Provide<Clipboard>(std::make_unique<SdlClipboard>());
    display->FullScreenRequests = Screen::Current().FullScreenRequested.Subscribe(
        [raw = display.get()](bool fullScreen) { raw->SetFullScreen(fullScreen); });
    return display;
}

void TakeEvents(Display& display, bool& quit) {
    const WindowEvents events = display.Window->Poll(display.Input.get());
    Application& application = Application::Current();
    if (events.CloseRequested) quit = true;
    if (events.Resized) {
        display.ReportSize();
        Log::Info("The window draws {}x{} pixels", Screen::Current().Width(), Screen::Current().Height());
    }
    if (events.FullScreenToggled) display.SetFullScreen(!display.Window->FullScreen());
    if (events.FocusChanged) application.NotifyFocus(events.Focused);
    if (events.PauseChanged) application.NotifyPause(events.Paused);
}

void Draw(Display& display) {
    const RenderWorld& world = RenderWorld::Current();
    display.Renderer->UseAtlas(world.GetAtlas(), world.AtlasVersion());
    display.Renderer->UseGlyphs(GlyphAtlas::Current());
    display.Renderer->Draw(world.Frame());
}

/// Pictures drawn and packed for the screen, or why not.
struct LoadedAtlas {
    std::optional<Atlas> Sheet;
    std::string Error;
};

/// Loads the atlas on another thread; one that is to be drawn gets its mipmaps there too, and one that is only
/// measured keeps no pixels.
std::future<LoadedAtlas> StartLoadingAtlas(const std::string& folder, float scale, bool drawn) {
    return std::async(std::launch::async, [&resources = Resources::Current(), folder, scale, drawn] {
        LoadedAtlas loaded;
        loaded.Sheet = LoadAtlas(resources, folder, scale, loaded.Error);
        if (loaded.Sheet && drawn) loaded.Sheet->MakeMipmaps();
        if (loaded.Sheet && !drawn) loaded.Sheet->ReleasePixels();
        return loaded;
    });
}

/// Bakes the glyphs of the scripts sure to be shown on another thread, for the glyph atlas to place.
std::future<PrebakedGlyphs> StartBakingCommonGlyphs() {
    const GlyphAtlas& atlas = GlyphAtlas::Current();
    return std::async(std::launch::async,
                      [&atlas, &fonts = FontLibrary::Current(), keys = atlas.Missing(GlyphAtlas::CommonScripts())] {
                          return atlas.BakeAhead(keys, fonts);
                      });
}

bool SaveScreenshot(Display& display, const std::filesystem::path& file) {
    // The back buffer is undefined after a swap, so the last frame's list is drawn once more to be read.
    Draw(display);
    const DrawList& frame = RenderWorld::Current().Frame();
    std::string error;
    if (!SavePng(display.Renderer->ReadPixels(frame.ScreenWidth, frame.ScreenHeight), file, error)) {
        Log::Error("Cannot save the screenshot: {}. Choose a folder that exists and can be written", error);
        return false;
    }
    Log::Info("Saved the last frame to {}", file.string());
    return true;
}

int Run(const DesktopOptions& options, const std::function<void()>& buildScene) {
    Engine engine;
    RegisterRenderTypes();
    const std::filesystem::path& assets = Resources::Current().Root();
    if (std::error_code ignored; !std::filesystem::is_directory(assets / options.SpritesFolder, ignored)) {
        Log::Error(
            "The assets are missing: there is no folder {}. Build the game with ./run --build-only, or "
            "reinstall it",
            (assets / options.SpritesFolder).string());
        return ExitCodes::CannotRun;
    }
    Services::Provide(options.DataFolder.empty()
                          ? std::make_unique<DataFolder>()
                          : std::make_unique<DataFolder>(options.DataFolder, CurrentFileSystem()));

    // The pictures and the common glyphs are made on other threads while the window opens, so that the start
    // waits for the slowest of the three rather than for all of them in turn. The pictures are drawn for the
    // density that most windows have, and again should the window turn out denser.
    const float expectedScale = options.Headless ? kHeadlessPictureScale : kUsualDensity * kPictureOversampling;
    std::future<LoadedAtlas> pictures = StartLoadingAtlas(options.SpritesFolder, expectedScale, !options.Headless);
    std::future<PrebakedGlyphs> glyphs;
    if (!options.Headless) glyphs = StartBakingCommonGlyphs();

    std::unique_ptr<Display> display;
    if (options.Headless) {
        Screen::Current().Report(options.Size, 1.0f);
        RenderWorld::Current().SetHeadless(true);
        GlyphAtlas::Current().SetMeasureOnly(true);
    } else if (!(display = OpenDisplay(options))) {
        return ExitCodes::CannotRun;
    }

    LoadedAtlas atlas = pictures.get();
    if (const float scale = display ? Screen::Current().Density() * kPictureOversampling : kHeadlessPictureScale;
        scale != expectedScale) {
        atlas = StartLoadingAtlas(options.SpritesFolder, scale, !options.Headless).get();
    }
    if (!atlas.Sheet) {
        Log::Error("The pictures in the assets cannot be used: {}. Reinstall the game", atlas.Error);
        return ExitCodes::CannotRun;
    }
    RenderWorld::Current().SetAtlas(std::move(*atlas.Sheet));
    if (glyphs.valid()) GlyphAtlas::Current().Add(glyphs.get());
    TextLabelLayout::Install();

    UseDesktopUrlOpener();
    if (options.Sandbox) {
        UseSandboxServices();
        ProvideSandboxServices(Services::Get<DataFolder>());
    }
    if (buildScene) buildScene();
    Log::Info("Running at {}x{} pixels{}", Screen::Current().Width(), Screen::Current().Height(),
              display ? "" : ", headless");

    Application& application = Application::Current();
    FrameLimiter limiter(application.TargetFrameRate);
    bool quit = false;
    while (!quit && !application.IsQuitting()) {
        if (display) TakeEvents(*display, quit);
        // A minimised game stands still unless it asked to run in the background.
        if (!application.IsPaused() || application.RunInBackground) {
            engine.RunFrame();
            if (display) {
                Draw(*display);
                display->Window->Present();
            }
        }
        if (QuitSignals::Received() || (options.QuitAfter && Clock::Uptime() >= *options.QuitAfter)) quit = true;
        if (quit) break;
        limiter.SetRate(application.TargetFrameRate);
        std::this_thread::sleep_for(std::chrono::duration<double>(limiter.TimeToWait(Clock::Uptime())));
    }
    application.Quit();
    Log::Info("Quitting");

    if (display && !options.Screenshot.empty() && !SaveScreenshot(*display, options.Screenshot)) {
        return ExitCodes::CannotRun;
    }
    return ExitCodes::Success;
}

}  // namespace

int RunDesktop(const DesktopOptions& options, const std::function<void()>& buildScene) {
    QuitSignals::Install();
    QuitSignals::Reset();
    return Run(options, buildScene);
}

}  // namespace Mitosa
