// The running engine: its services, its start and its orderly end.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/base/services.h"

namespace Mitosa {

struct EngineOptions {
    /// Time moves only through `Step`; tests run this way.
    bool VirtualClock = false;
    /// Where resources and templates are read from; empty for the assets beside the executable.
    std::filesystem::path AssetsRoot;
};

/// Owns the service set that stands in for process-wide state. It makes the frame scheduler first, so that it ends
/// last, and ends the scene before the rest: destroy hooks run while every service still exists. One process may
/// make and end engines one after another. The engine is current on its thread from construction.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void MakeCurrent() { _services->MakeCurrent(); }

    /// Runs the start-up hooks, once. The first frame does it too.
    void Start();
    /// One frame at the clock's present reading.
    void RunFrame();
    /// On the virtual clock: `frames` frames of `seconds` each.
    void Step(double seconds, int frames = 1);

private:
    std::unique_ptr<Services> _services;
    bool _started = false;
};

}  // namespace Mitosa
