/*
 * Turns platform reports into events, raising one only when the reported state differs from the
 * stored one. Flags are set before listeners or hooks run, so a repeated call from inside them
 * returns at once.
 */
#include "engine/scene/application.h"

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/world.h"

namespace Mitosa {

Application& Application::Current() {
    return Services::Get<Application>();
}

void Application::NotifyPause(bool paused) {
    if (_paused == paused) return;
    _paused = paused;
    PauseChanged.Raise(paused);
}

void Application::NotifyFocus(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    FocusChanged.Raise(focused);
}

void Application::Quit() {
    if (_quitting) return;
    _quitting = true;
    World::Current().NotifyQuit();
    Quitting.Raise();
}

void Application::AddStartupHook(std::function<void()> hook) {
    if (_started) {
        CallGuarded(hook);
        return;
    }
    _startupHooks.push_back(std::move(hook));
}

void Application::RunStartupHooks() {
    if (_started || _starting) return;
    _starting = true;
    // A hook may add another; it runs too, after the ones before it.
    for (std::size_t i = 0; i < _startupHooks.size(); ++i) {
        // A copy, because a hook that adds another may reallocate the vector and move the function
        // that is running.
        auto hook = _startupHooks[i];
        CallGuarded(hook);
    }
    _startupHooks.clear();
    _started = true;
}

}  // namespace Mitosa
