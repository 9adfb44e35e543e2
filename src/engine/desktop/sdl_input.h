// Turns the window system's input events into the engine's device feed.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "engine/base/math.h"
#include "engine/input/clipboard.h"

namespace Mitosa {

class InputDevices;

/// Feeds `InputDevices` from window events: positions become drawing-surface pixels from the lower left with y
/// up, touches are scaled from the window's unit square, sticks read up as positive and triggers 0 to 1. Mouse
/// events that the system made up from touches are dropped, since the touches arrive themselves. Losing focus
/// lets go of everything. Game controllers are opened as they are plugged in and closed as they go. Main thread.
class SdlInput {
public:
    explicit SdlInput(InputDevices& devices);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// The window's size in points, in which the system reports the mouse, and in pixels, which the game uses.
    void SetWindowSize(Vector2Int points, Vector2Int pixels);
    /// Takes the event if it is input; other events are left to the window.
    void Handle(const SDL_Event& event);

private:
    Vector2 FromPoints(float x, float y) const;
    Vector2 FromUnit(float x, float y) const;

    InputDevices& _devices;
    Vector2 _points{1.0f};
    Vector2 _pixels{1.0f};
    struct Pad {
        SDL_JoystickID Id;
        SDL_GameController* Controller;
    };
    std::vector<Pad> _pads;
};

/// The system's clipboard.
class SdlClipboard : public Clipboard {
public:
    std::string Text() const override;
    void SetText(std::string_view text) override;
};

}  // namespace Mitosa
