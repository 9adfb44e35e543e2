// What the platform tells the running application, and what it asks of the platform.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/event.h"

namespace Mitosa {

/// One per engine. The desktop layer reports pause, focus and quit here and reads the frame rate and background
/// wishes; game code listens to the events. Main thread only.
class Application {
public:
    static Application& Current();

    bool IsPaused() const { return _paused; }
    bool HasFocus() const { return _focused; }
    /// Set once quitting has begun; never cleared.
    bool IsQuitting() const { return _quitting; }

    /// Frames per second the platform should aim at; -1 for its own default.
    int TargetFrameRate = -1;
    /// Keep running the frames while paused or in the background.
    bool RunInBackground = false;

    Event<bool> PauseChanged;
    Event<bool> FocusChanged;
    Event<> Quitting;

    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    /// Begins quitting: sets the flag, calls the quit hook of every live component, then raises `Quitting`.
    /// Later calls do nothing.
    void Quit();

    /// Functions called once when the engine starts, in the order they were added; one added after the start
    /// runs at once.
    void AddStartupHook(std::function<void()> hook);
    void RunStartupHooks();

private:
    bool _paused = false;
    bool _focused = true;
    bool _quitting = false;
    bool _starting = false;
    bool _started = false;
    std::vector<std::function<void()>> _startupHooks;
};

}  // namespace Mitosa
