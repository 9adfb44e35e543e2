// The small behaviours that move, fade or animate a floating hint and decide when it is done.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/handle.h"

namespace Mitosa {
class Animator;
class CanvasGroup;
class SceneObject;
}  // namespace Mitosa

namespace Mitosa::Tools {

class FloatingHint;

/// Ticked by its hint after each frame while active. One that blocks release finishes the hint itself once it
/// has played its exit.
class IFTBehaviour {
public:
    virtual ~IFTBehaviour() = default;
    virtual bool IsActive() const = 0;
    virtual bool IsBlockingRelease() const = 0;
    /// Back to how it starts each show: inactive.
    virtual void Reset() = 0;
    virtual void Tick() = 0;
};

/// Plays the hint's animator: "Begin" when launched, "End" once the hint is released, and completes the hint when
/// a non-looping End state has played to its end. The controller moves between those states on the triggers of
/// the same names; a controller without them simply stays where it is.
class FTAnimator final : public IFTBehaviour {
public:
    explicit FTAnimator(FloatingHint& hint);

    float Speed = 1.0f;

    bool IsActive() const override { return _active; }
    bool IsBlockingRelease() const override { return _active; }
    void Reset() override;
    void Tick() override;
    void Launch();

private:
    FloatingHint& _hint;
    Handle<Animator> _animator;
    bool _active = false;
    bool _endAsked = false;
};

/// Fades the hint's canvas group in while it is shown and out once it is released, then completes it.
class FTFader final : public IFTBehaviour {
public:
    static constexpr float kDefaultFadeTime = 0.2f;

    explicit FTFader(FloatingHint& hint);

    float FadeTime = kDefaultFadeTime;

    bool IsActive() const override { return _active; }
    bool IsBlockingRelease() const override { return _active; }
    void Reset() override;
    void Tick() override;
    void Launch() { _active = true; }

private:
    FloatingHint& _hint;
    Handle<CanvasGroup> _group;
    bool _active = false;
};

/// Keeps the hint over a point of the world that moves: the position of a tracked object, until it is gone.
class FTWorldPosition final : public IFTBehaviour {
public:
    explicit FTWorldPosition(FloatingHint& hint) : _hint(hint) {}

    bool IsActive() const override { return _active; }
    bool IsBlockingRelease() const override { return _active; }
    void Reset() override;
    void Tick() override;
    void Track(SceneObject& target) { _tracked = target; }
    void Launch() { _active = true; }

private:
    FloatingHint& _hint;
    Handle<SceneObject> _tracked;
    bool _active = false;
};

/// Throws a part of the hint up and lets it fall: it flies with `PunchVelocity` at first, its sideways speed
/// eases towards `Friction` times itself, and gravity pulls it down to at most `kMaxFallSpeed`. It moves the
/// first `FTFallPhysicsElement` in the hint, or the hint itself.
class FTFallPhysics final : public IFTBehaviour {
public:
    static constexpr float kMaxFallSpeed = 10.0f;

    explicit FTFallPhysics(FloatingHint& hint);
    /// Lets `GetIFT<FTFallPhysics>()` make one for any hint.
    static void Initialize();

    float Gravity = 0.0f;
    float Friction = 0.0f;
    Vector2 PunchVelocity{0.0f};

    bool IsActive() const override { return _active; }
    bool IsBlockingRelease() const override { return false; }
    void Reset() override;
    void Tick() override;
    void Launch() { _active = true; }
    Vector2 Velocity() const { return _velocity; }

private:
    Handle<SceneObject> _moved;
    bool _isElement = false;
    Vector3 _startPosition{0.0f};
    Vector2 _velocity{0.0f};
    bool _active = false;
};

}  // namespace Mitosa::Tools
