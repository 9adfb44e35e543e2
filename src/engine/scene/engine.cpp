/*
 * Builds the service set in a fixed order, drives frames through it and takes it down. Frames
 * reach the loop through `Start`, which makes this engine current and runs the start-up hooks on
 * the first call. On the way down the scene ends first, then the tweens, then the services
 * themselves.
 */
#include "engine/scene/engine.h"

#include "engine/base/clock.h"
#include "engine/base/frame_scheduler.h"
#include "engine/base/frame_time.h"
#include "engine/scene/animator/animators.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "engine/scene/tick_lists.h"
#include "engine/scene/tweens.h"
#include "engine/scene/world.h"

namespace Mitosa {

Engine::Engine(EngineOptions options) : _services(std::make_unique<Services>()) {
    Services::Get<FrameScheduler>();
    Services::Get<FrameTime>();
    Clock& clock = Services::Get<Clock>();
    // Done before the later services are made, so a time they read while being built is already
    // virtual.
    if (options.VirtualClock) clock.MakeVirtual();
    Services::Get<Application>();
    Services::Get<Layers>();
    Services::Get<TickLists>();
    Services::Get<Tweens>();
    Resources& resources = Services::Get<Resources>();
    if (!options.AssetsRoot.empty()) resources.SetRoot(options.AssetsRoot);
    Services::Get<FrameLoop>();
    Services::Get<World>();
    Services::Get<Animators>();
}

Engine::~Engine() {
    MakeCurrent();
    // The scene ends first and in order; whatever its hooks start ends with the services after it.
    World::Current().Shutdown();
    Tweens::Current().KillAll();
    _services.reset();
}

void Engine::Start() {
    MakeCurrent();
    // `MakeCurrent` comes before this check because each frame relies on it, also after the start.
    if (_started) return;
    _started = true;
    Application::Current().RunStartupHooks();
}

void Engine::RunFrame() {
    Start();
    FrameLoop::Current().RunFrame();
}

void Engine::Step(double seconds, int frames) {
    MakeCurrent();
    for (int i = 0; i < frames; ++i) {
        // The clock moves before each frame, so `Step(0.5, 2)` runs frames at 0.5 and 1.0 seconds
        // past the present reading.
        Services::Get<Clock>().Advance(seconds);
        RunFrame();
    }
}

}  // namespace Mitosa
