// Values that move towards a target over time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/ease.h"
#include "engine/scene/handle.h"

namespace Mitosa {

class SceneObject;
class Tweens;

/// Names a running tween. It is only an id: a tween that has ended or been killed ignores what it is told.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsActive() const;
    /// Stops the tween where it is; with `complete` it first jumps to its end value and reports completion.
    void Kill(bool complete = false) const;

    const TweenHandle& SetEase(Ease ease) const;
    /// `count` runs in all, -1 for endless; with `yoyo` every second run goes back.
    const TweenHandle& SetLoops(int count, bool yoyo = false) const;
    const TweenHandle& SetDelay(double seconds) const;
    /// Counts unscaled time, so that it moves while the game is paused.
    const TweenHandle& SetUnscaled(bool unscaled = true) const;
    /// What `Tweens::Kill(target)` matches.
    const TweenHandle& SetTarget(const void* target) const;
    /// Called once, when the tween reaches its end (never when killed without completing).
    const TweenHandle& OnComplete(std::function<void()> action) const;

private:
    friend class Tweens;
    explicit TweenHandle(std::uint64_t id) : _id(id) {}
    std::uint64_t _id = 0;
};

/// One per engine; the frame loop moves every tween once a frame after the updates. Setters and completions may
/// start and kill tweens. A steady frame allocates nothing.
class Tweens {
public:
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    Tweens();
    ~Tweens();
    static Tweens& Current();

    TweenHandle Float(float from, float to, double duration, std::function<void(float)> setter);
    /// Rounds to the nearest whole number on the way.
    TweenHandle Int(int from, int to, double duration, std::function<void(int)> setter);
    /// Moves the object's world position from where it is now; ends without completing if the object goes.
    TweenHandle MoveTo(SceneObject& object, Vector3 to, double duration);

    /// Kills every tween with that target; returns how many.
    int Kill(const void* target, bool complete = false);
    void KillAll();
    std::size_t ActiveCount() const;

    void Update();

private:
    friend class TweenHandle;
    struct Tween;

    Tween* Find(std::uint64_t id) const;
    TweenHandle Start(std::unique_ptr<Tween> tween);
    void Finish(Tween& tween, bool complete);

    std::vector<std::unique_ptr<Tween>> _tweens;
    std::uint64_t _lastId = 0;
    int _walking = 0;
};

}  // namespace Mitosa
