/*
 * Keeps the list of particle systems with work and steps them once a frame. Wake lists a system
 * and arms the ticker, Tick walks the list and arms it again while systems remain, and Sleep takes
 * one out. The Awake flag in each system mirrors its place in the list, which keeps duplicates
 * out.
 */
#include "engine/render/particles/particle_systems.h"

#include <algorithm>

#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "engine/render/particles/particle_system.h"

namespace Mitosa {
namespace {

constexpr std::size_t kInitialCapacity = 16;

}  // namespace

ParticleSystems::ParticleSystems() {
    _awake.reserve(kInitialCapacity);
}

ParticleSystems::~ParticleSystems() {
    for (ParticleSystem* system : _awake) {
        if (system) system->_live.Awake = false;
    }
}

ParticleSystems& ParticleSystems::Current() {
    return Services::Get<ParticleSystems>();
}

void ParticleSystems::Wake(ParticleSystem& system) {
    if (system._live.Awake) return;
    system._live.Awake = true;
    _awake.push_back(&system);
    if (!_ticker.IsWaiting()) _ticker.Start();
}

void ParticleSystems::Sleep(ParticleSystem& system) {
    if (!system._live.Awake) return;
    system._live.Awake = false;
    const auto found = std::find(_awake.begin(), _awake.end(), &system);
    if (found == _awake.end()) return;
    // Erasing during the walk would shift the later systems down and make the loop skip one, so
    // the slot is only emptied and Tick compacts the list afterwards.
    if (_walking) {
        *found = nullptr;
        ++_removed;
    } else {
        _awake.erase(found);
    }
}

void ParticleSystems::Tick() {
    const auto deltaTime = static_cast<float>(FrameTime::Current().DeltaTime);
    _walking = true;
    // Systems woken during the walk land past this count and take their first step next frame.
    // Indexing stays valid when such a push reallocates the list.
    const std::size_t count = _awake.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (ParticleSystem* system = _awake[i]) system->Simulate(deltaTime);
    }
    _walking = false;
    if (_removed > 0) {
        std::erase(_awake, nullptr);
        _removed = 0;
    }
    if (!_awake.empty() && !_ticker.IsWaiting()) _ticker.Start();
}

}  // namespace Mitosa
