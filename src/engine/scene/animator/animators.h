// The frame's walk over the animators that are playing.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/frame_scheduler.h"

namespace Mitosa {

class Animator;

/// One per engine; making it lets templates name `Animator`. An animator is listed only while it is live and has
/// something to do (a clip playing or looping, a transition waiting for its exit time, parameters set since its
/// last update); while the list is empty nothing waits in the frame loop at all. The walk runs at the update step,
/// after the components' updates, takes the list's length at its start and skips animators that leave meanwhile.
class Animators {
public:
    Animators();
    ~Animators();
    Animators(const Animators&) = delete;
    Animators& operator=(const Animators&) = delete;
    static Animators& Current();

    void Wake(Animator& animator);
    void Sleep(Animator& animator);
    bool IsAwake(const Animator& animator) const;
    std::size_t AwakeCount() const;

private:
    class Ticker final : public FrameWait {
    public:
        explicit Ticker(Animators& owner) : _owner(owner) {}
        // Woken before the update step, it plays in the same frame; re-armed from its own walk, in the next.
        void Start() { Begin(FrameScheduler::Current(), FrameStep::Update, WaitFor::ThisFrame); }

    private:
        bool IsReady() override { return true; }
        void Resume() override { _owner.Tick(); }
        Animators& _owner;
    };

    void Tick();

    std::vector<Animator*> _awake;
    std::size_t _removed = 0;
    bool _walking = false;
    Ticker _ticker{*this};
};

}  // namespace Mitosa
