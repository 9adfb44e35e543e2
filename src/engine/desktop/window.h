// The program's window and its drawing context.
#pragma once

#include <memory>
#include <string>

#include "engine/base/math.h"

namespace Mitosa {

class SdlInput;

/// What happened to the window since the last poll.
struct WindowEvents {
    bool CloseRequested = false;
    bool Resized = false;
    bool FullScreenToggled = false;
    /// Set when focus or minimising changed; the value is the state now.
    bool FocusChanged = false;
    bool Focused = true;
    bool PauseChanged = false;
    bool Paused = false;
};

/// A resizable, high-density-aware window with a current OpenGL ES 3.0 context, on the video system that
/// `DesktopVideo` started. F11 and Alt+Enter ask for full screen. Main thread only.
class Window {
public:
    /// Null, and why in `error`, when it cannot be opened. `size` is in logical points.
    static std::unique_ptr<Window> Open(const std::string& title, Vector2Int size, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The size of the drawing surface in pixels.
    Vector2Int DrawableSize() const;
    /// Pixels per logical point.
    float Density() const;

    bool FullScreen() const;
    void SetFullScreen(bool fullScreen);

    /// Takes the queued events: those of the window and the request to quit. Input goes to `input`, if given.
    WindowEvents Poll(SdlInput* input = nullptr);
    /// Shows what was drawn.
    void Present();

private:
    struct Native;
    explicit Window(std::unique_ptr<Native> native);
    std::unique_ptr<Native> _native;
};

/// Starts and stops the video system, and the game controllers with it. With no display it can fall back to drawing
/// offscreen, where a window works and can be read back but is shown nowhere and cannot be resized.
class DesktopVideo {
public:
    /// Whether a display is known to the environment, or a video driver was chosen in it.
    static bool HasDisplay();
    /// Null, and why in `error`, on failure. `offscreen` asks for drawing without a display.
    static std::unique_ptr<DesktopVideo> Start(bool offscreen, std::string& error);
    ~DesktopVideo();
    DesktopVideo(const DesktopVideo&) = delete;
    DesktopVideo& operator=(const DesktopVideo&) = delete;

    bool Offscreen() const { return _offscreen; }

private:
    explicit DesktopVideo(bool offscreen) : _offscreen(offscreen) {}
    bool _offscreen;
};

}  // namespace Mitosa
