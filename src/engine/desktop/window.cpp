/*
 * Opens a window with an OpenGL ES 3.0 context and condenses the event queue into flags for the
 * caller. DesktopVideo::Start has to succeed before Window::Open, and the window has to go before
 * the DesktopVideo, whose destructor shuts the library down. Each poll gives the input side the
 * current sizes, then hands it every event before looking at the event itself. Polling does not
 * change the window's mode: the caller acts on the flags, for instance through SetFullScreen.
 */
#include "engine/desktop/window.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/desktop/sdl_input.h"

namespace Mitosa {

struct Window::Native {
    SDL_Window* Handle = nullptr;
    SDL_GLContext Context = nullptr;

    // The context is deleted before the window it was made for. Either can still be null when Open
    // gave up partway.
    ~Native() {
        if (Context) SDL_GL_DeleteContext(Context);
        if (Handle) SDL_DestroyWindow(Handle);
    }
};

Window::Window(std::unique_ptr<Native> native) : _native(std::move(native)) {}

// Defined here because the unique_ptr can only delete Native where the type is complete; the
// header merely declares it.
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const std::string& title, Vector2Int size, std::string& error) {
    // Attributes are read when the window and context are created, so they have to be set before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    auto native = std::make_unique<Native>();
    native->Handle = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!native->Handle) {
        error = fmt::format("cannot open a window: {}", SDL_GetError());
        return nullptr;
    }
    native->Context = SDL_GL_CreateContext(native->Handle);
    // Returning from here drops `native`, which destroys the window already created.
    if (!native->Context) {
        error = fmt::format("cannot draw with OpenGL ES 3.0: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(native->Handle, native->Context);
    // Pacing is the frame limiter's; a swap that waits as well would halve the rate.
    SDL_GL_SetSwapInterval(0);
    // Typed text always arrives: a field that is not selected ignores it.
    SDL_StartTextInput();
    return std::unique_ptr<Window>(new Window(std::move(native)));
}

Vector2Int Window::DrawableSize() const {
    Vector2Int size{0, 0};
    SDL_GL_GetDrawableSize(_native->Handle, &size.x, &size.y);
    return size;
}

float Window::Density() const {
    Vector2Int points{0, 0};
    SDL_GetWindowSize(_native->Handle, &points.x, &points.y);
    // A surface 1600 pixels wide over 800 points gives 2. A width of zero gives 1 instead of a
    // division by zero.
    return points.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(points.x) : 1.0f;
}

bool Window::FullScreen() const {
    // The desktop full-screen flag includes this bit, so the test also holds for the mode that
    // SetFullScreen uses.
    return (SDL_GetWindowFlags(_native->Handle) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullScreen(bool fullScreen) {
    SDL_SetWindowFullscreen(_native->Handle, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

WindowEvents Window::Poll(SdlInput* input) {
    WindowEvents events;
    if (input) {
        // Sizes go in before the events, because the input side needs them to scale the pointer
        // positions that follow.
        Vector2Int points{0, 0};
        SDL_GetWindowSize(_native->Handle, &points.x, &points.y);
        input->SetWindowSize(points, DrawableSize());
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (input) input->Handle(event);
        switch (event.type) {
            case SDL_QUIT:
                events.CloseRequested = true;
                break;
            case SDL_KEYDOWN:
                // Repeats are skipped, so holding F11 down asks only once. Either Alt key counts.
                if (!event.key.repeat && (event.key.keysym.sym == SDLK_F11 ||
                                          (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)))) {
                    events.FullScreenToggled = true;
                }
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        events.Resized = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        events.FocusChanged = true;
                        // The latest event wins: focus lost and then gained within one poll
                        // reports a change with Focused true.
                        events.Focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_RESTORED:
                        events.PauseChanged = true;
                        events.Paused = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        events.CloseRequested = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return events;
}

void Window::Present() {
    SDL_GL_SwapWindow(_native->Handle);
}

bool DesktopVideo::HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // A variable that is set but empty counts as absent.
        if (const char* value = std::getenv(variable); value && *value) return true;
    }
    return false;
}

std::unique_ptr<DesktopVideo> DesktopVideo::Start(bool offscreen, std::string& error) {
    // Hints for the driver are read while the video system starts, so they come before
    // SDL_InitSubSystem.
    if (offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The ES context comes through EGL on every driver, which is what the GL ES library dispatches to.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("cannot start the video system: {}", SDL_GetError());
        return nullptr;
    }
    // The game plays without gamepads when they cannot be had.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Gamepads cannot be used: {}", SDL_GetError());
    }
    // The driver actually running decides what Offscreen() reports, not the argument, since the
    // environment can choose a driver too.
    const char* driver = SDL_GetCurrentVideoDriver();
    return std::unique_ptr<DesktopVideo>(new DesktopVideo(driver && std::string_view(driver) == "offscreen"));
}

DesktopVideo::~DesktopVideo() {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

}  // namespace Mitosa
