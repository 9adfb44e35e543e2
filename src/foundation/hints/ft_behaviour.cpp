/*
 * Moves, fades and animates a hint through small behaviours that share one pattern: Reset restores
 * the starting state and Tick advances it by a frame. The animator and the fader also watch
 * whether the hint has been released, and complete it once their exit has played out. Fading runs
 * on unscaled time, falling on scaled time.
 */
#include "foundation/hints/ft_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/base/frame_time.h"
#include "engine/canvas/canvas_group.h"
#include "engine/scene/animator/animator.h"
#include "engine/scene/scene_object.h"
#include "foundation/hints/floating_hint.h"

namespace Mitosa::Tools {

namespace {
float UnscaledDelta() {
    return static_cast<float>(FrameTime::Current().UnscaledDeltaTime);
}

// Lets a controller without the parameter be used: the trigger is then simply not set.
void TriggerIfPresent(Animator& animator, std::string_view name) {
    const AnimatorController* controller = animator.GetController();
    if (controller && controller->FindParameter(name) >= 0) animator.SetTrigger(name);
}
}  // namespace

FTAnimator::FTAnimator(FloatingHint& hint) : _hint(hint), _animator(hint.Owner().GetComponent<Animator>()) {
    if (_animator) _animator->SetEnabled(false);
}

void FTAnimator::Reset() {
    Speed = 1.0f;
    _active = false;
    _endAsked = false;
    if (Animator* animator = _animator.Get()) {
        // A disabled animator forgets its state, so the next launch starts again from Idle.
        animator->KeepStateOnDisable = false;
        animator->SetEnabled(true);
        animator->Update(0);
        animator->SetEnabled(false);
    }
}

void FTAnimator::Launch() {
    Animator* animator = _animator.Get();
    if (!animator) return;
    animator->Speed = Speed;
    animator->SetEnabled(true);
    TriggerIfPresent(*animator, "Begin");
    // A zero-length update lets the animator react to the trigger at once, without advancing time.
    animator->Update(0);
    _active = true;
}

void FTAnimator::Tick() {
    Animator* animator = _animator.Get();
    if (!animator) return;
    const AnimatorStateInfo state = animator->CurrentState();
    if (state.IsName("End")) {
        // A looping or zero-length End state has no last moment to wait for, so it does not
        // complete the hint here.
        if (!state.Loop && state.Length > 0 && state.NormalizedTime >= 1.0f) _hint.ForceComplete();
        return;
    }
    // The flag keeps the trigger from being set again on each tick until the End state is reached.
    if (_hint.IsReleased() && !_endAsked) {
        _endAsked = true;
        TriggerIfPresent(*animator, "End");
    }
}

FTFader::FTFader(FloatingHint& hint) : _hint(hint), _group(hint.Owner().GetComponent<CanvasGroup>()) {}

void FTFader::Reset() {
    if (CanvasGroup* group = _group.Get()) group->Alpha = 1.0f;
    FadeTime = kDefaultFadeTime;
    _active = false;
}

void FTFader::Tick() {
    CanvasGroup* group = _group.Get();
    if (!group) return;
    // With a fade time of 1 s and frames of 0.25 s, a released hint reaches alpha 0 on the fourth
    // tick and completes on the fifth. A fade time of 0 takes the whole step in one tick.
    const float step = FadeTime > 0 ? UnscaledDelta() / FadeTime : 1.0f;
    if (!_hint.IsReleased()) {
        if (group->Alpha < 1.0f) group->Alpha = std::min(group->Alpha + step, 1.0f);
    } else if (group->Alpha > 0.0f) {
        group->Alpha = std::max(group->Alpha - step, 0.0f);
    } else {
        _hint.ForceComplete();
    }
}

void FTWorldPosition::Reset() {
    _tracked = nullptr;
    _active = false;
}

void FTWorldPosition::Tick() {
    if (SceneObject* tracked = _tracked.Get()) {
        _hint.MoveInWorld(tracked->WorldPosition());
    } else {
        // Once the target is gone the hint stays where it was last placed.
        _active = false;
    }
}

FTFallPhysics::FTFallPhysics(FloatingHint& hint) {
    SceneObject& own = hint.Owner();
    auto* element = own.GetComponentInChildren<FTFallPhysicsElement>(true);
    _isElement = element != nullptr;
    _moved = element ? &element->Owner() : &own;
    _startPosition = _moved->LocalPosition();
}

void FTFallPhysics::Initialize() {
    FloatingHint::RegisterFTConstructor(typeid(FTFallPhysics), [](FloatingHint& hint) -> std::unique_ptr<IFTBehaviour> {
        return std::make_unique<FTFallPhysics>(hint);
    });
}

void FTFallPhysics::Reset() {
    _active = false;
    // Only a marked child goes back to its start; the hint's own object is left where it has been
    // placed.
    if (_isElement && _moved) _moved->SetLocalPosition(_startPosition);
    _velocity = PunchVelocity;
}

void FTFallPhysics::Tick() {
    SceneObject* moved = _moved.Get();
    if (!moved) return;
    const float dt = static_cast<float>(FrameTime::Current().DeltaTime);
    moved->SetLocalPosition(moved->LocalPosition() + Vector3(_velocity * dt, 0.0f));
    // Friction pulls x towards a fraction of itself, by at most `dt` a tick. With x at 2, Friction
    // 0.5 and `dt` 0.1, the target is 1 and x becomes 1.9; once the gap is no larger than `dt`, x
    // takes the target itself.
    const float target = _velocity.x * Friction;
    if (dt >= std::abs(target - _velocity.x)) {
        _velocity.x = target;
    } else {
        _velocity.x += target > _velocity.x ? dt : -dt;
    }
    _velocity.y = std::max(_velocity.y - Gravity * dt, -kMaxFallSpeed);
}

}  // namespace Mitosa::Tools
