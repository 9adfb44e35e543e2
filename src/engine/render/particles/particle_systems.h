// The frame's walk over the particle systems that have work.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/frame_scheduler.h"

namespace Mitosa {

class ParticleSystem;

/// One per engine. A particle system is listed only while it is live and alive (emitting, or with particles left);
/// while the list is empty nothing waits in the frame loop. The walk runs at the update step, takes the list's
/// length at its start and skips systems that leave meanwhile.
class ParticleSystems {
public:
    ParticleSystems();
    ~ParticleSystems();
    ParticleSystems(const ParticleSystems&) = delete;
    ParticleSystems& operator=(const ParticleSystems&) = delete;
    static ParticleSystems& Current();

    void Wake(ParticleSystem& system);
    void Sleep(ParticleSystem& system);
    std::size_t AwakeCount() const { return _awake.size() - _removed; }

private:
    class Ticker final : public FrameWait {
    public:
        explicit Ticker(ParticleSystems& owner) : _owner(owner) {}
        // Woken before the update step, it simulates in the same frame; re-armed from its own walk, in the next.
        void Start() { Begin(FrameScheduler::Current(), FrameStep::Update, WaitFor::ThisFrame); }

    private:
        bool IsReady() override { return true; }
        void Resume() override { _owner.Tick(); }
        ParticleSystems& _owner;
    };

    void Tick();

    std::vector<ParticleSystem*> _awake;
    std::size_t _removed = 0;
    bool _walking = false;
    Ticker _ticker{*this};
};

}  // namespace Mitosa
