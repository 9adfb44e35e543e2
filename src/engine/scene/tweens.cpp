/*
 * Advances number and position animations by elapsed time and hands each eased value to a
 * callback. The factory methods wrap their setter into a function of progress and store the tween
 * under a fresh id, which a handle keeps and looks up on each call. Ending a tween only marks it
 * killed; Update removes the marked ones after its walk, so callbacks can start and end tweens
 * while it runs.
 */
#include "engine/scene/tweens.h"

#include <cmath>

#include "engine/base/frame_time.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

struct Tweens::Tween {
    std::uint64_t Id = 0;
    double Duration = 0;
    double Elapsed = 0;
    double Delay = 0;
    Ease Curve = kDefaultEase;
    int Loops = 1;
    bool Yoyo = false;
    bool Unscaled = false;
    bool Killed = false;
    const void* Target = nullptr;
    /// Set for a tween that acts on an object: it ends when the object does.
    Handle<Object> Bound;
    bool IsBound = false;
    std::function<void(float)> Apply;
    std::function<void()> Completed;
};

Tweens::Tweens() {
    _tweens.reserve(32);
}

// Defined here because destroying the unique_ptrs needs Tween to be complete, and the header only
// declares it.
Tweens::~Tweens() = default;

Tweens& Tweens::Current() {
    return Services::Get<Tweens>();
}

TweenHandle Tweens::Start(std::unique_ptr<Tween> tween) {
    // Ids begin at 1, so a default handle, with id 0, matches no tween.
    tween->Id = ++_lastId;
    const TweenHandle handle(tween->Id);
    _tweens.push_back(std::move(tween));
    return handle;
}

TweenHandle Tweens::Float(float from, float to, double duration, std::function<void(float)> setter) {
    auto tween = std::make_unique<Tween>();
    tween->Duration = duration;
    tween->Apply = [from, to, setter = std::move(setter)](float t) { setter(LerpUnclamped(from, to, t)); };
    return Start(std::move(tween));
}

TweenHandle Tweens::Int(int from, int to, double duration, std::function<void(int)> setter) {
    auto tween = std::make_unique<Tween>();
    tween->Duration = duration;
    tween->Apply = [from, to, setter = std::move(setter)](float t) {
        // Widening to double before subtracting keeps a large range, such as -2000000000 to
        // 2000000000, from overflowing int.
        setter(RoundToInt(from + (static_cast<double>(to) - from) * t));
    };
    return Start(std::move(tween));
}

TweenHandle Tweens::MoveTo(SceneObject& object, Vector3 to, double duration) {
    auto tween = std::make_unique<Tween>();
    tween->Duration = duration;
    tween->Target = &object;
    tween->Bound = Handle<Object>(&object);
    tween->IsBound = true;
    // The start is read now, not when a delay runs out.
    const Vector3 from = object.WorldPosition();
    tween->Apply = [target = Handle<SceneObject>(&object), from, to](float t) {
        // Killing with completion can get here after the object is gone but before Update has
        // checked Bound.
        if (SceneObject* moved = target.Get()) moved->SetWorldPosition(LerpUnclamped(from, to, t));
    };
    return Start(std::move(tween));
}

Tweens::Tween* Tweens::Find(std::uint64_t id) const {
    for (const auto& tween : _tweens) {
        if (tween->Id == id && !tween->Killed) return tween.get();
    }
    return nullptr;
}

void Tweens::Finish(Tween& tween, bool complete) {
    if (tween.Killed) return;
    // Marked before the callbacks, so one that kills this same tween does not finish it twice.
    tween.Killed = true;
    if (!complete) return;
    // The last run decides the end value: with yoyo, 2 loops end on a backward run at 0 and 3
    // loops end at 1. Endless tweens end as if after their first run, at 1.
    const int lastRun = tween.Loops < 0 ? 0 : std::max(tween.Loops, 1) - 1;
    const float end = tween.Yoyo && lastRun % 2 == 1 ? 0.0f : 1.0f;
    CallGuarded([&] { tween.Apply(Evaluate(tween.Curve, end)); });
    if (auto completed = std::move(tween.Completed)) CallGuarded(completed);
}

int Tweens::Kill(const void* target, bool complete) {
    int count = 0;
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        Tween& tween = *_tweens[i];
        if (tween.Killed || tween.Target != target) continue;
        Finish(tween, complete);
        ++count;
    }
    return count;
}

void Tweens::KillAll() {
    for (auto& tween : _tweens) tween->Killed = true;
}

std::size_t Tweens::ActiveCount() const {
    return static_cast<std::size_t>(std::ranges::count_if(_tweens, [](const auto& tween) { return !tween->Killed; }));
}

void Tweens::Update() {
    const FrameTime& time = FrameTime::Current();
    ++_walking;
    // Fixed up front: tweens started by a callback first move in the next Update. Tweens are held
    // by pointer, so the reference below survives the vector growing.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *_tweens[i];
        if (tween.Killed) continue;
        if (tween.IsBound && !tween.Bound) {
            tween.Killed = true;
            continue;
        }
        const double step = tween.Unscaled ? time.UnscaledDeltaTime : time.DeltaTime;
        if (tween.Delay > 0) {
            tween.Delay -= step;
            if (tween.Delay > 0) continue;
            // The overshoot counts as movement: 0.1 s of delay left and a 0.25 s step give 0.15 s
            // elapsed.
            tween.Elapsed = -tween.Delay;
            tween.Delay = 0;
        } else {
            tween.Elapsed += step;
        }
        // The whole part counts finished runs and the fraction is the progress in the current one.
        // Duration 2 and elapsed 2.5 give 1.25: one run done and t 0.25, or 0.75 when yoyo turns
        // the second run back.
        const double run = tween.Duration > 0 ? tween.Elapsed / tween.Duration : 1.0;
        const double runs = std::floor(run);
        if (tween.Loops >= 0 && runs >= std::max(tween.Loops, 1)) {
            Finish(tween, true);
            continue;
        }
        float t = static_cast<float>(run - runs);
        if (tween.Yoyo && static_cast<long long>(runs) % 2 == 1) t = 1.0f - t;
        CallGuarded([&] { tween.Apply(Evaluate(tween.Curve, t)); });
    }
    --_walking;
    if (_walking == 0) std::erase_if(_tweens, [](const auto& tween) { return tween->Killed; });
}

bool TweenHandle::IsActive() const {
    auto* tweens = Services::Find<Tweens>();
    return tweens && tweens->Find(_id);
}

void TweenHandle::Kill(bool complete) const {
    auto* tweens = Services::Find<Tweens>();
    if (auto* tween = tweens ? tweens->Find(_id) : nullptr) tweens->Finish(*tween, complete);
}

// Each setter does nothing once the tween has ended, yet returns the handle so that calls can be
// chained. Statement works on the local variable tween.
#define MITOSA_TWEEN_SETTER(Method, Parameter, Statement)         \
    const TweenHandle& TweenHandle::Method(Parameter) const {     \
        auto* tweens = Services::Find<Tweens>();                  \
        if (auto* tween = tweens ? tweens->Find(_id) : nullptr) { \
            Statement;                                            \
        }                                                         \
        return *this;                                             \
    }

MITOSA_TWEEN_SETTER(SetEase, Ease ease, tween->Curve = ease)
MITOSA_TWEEN_SETTER(SetDelay, double seconds, tween->Delay = seconds)
MITOSA_TWEEN_SETTER(SetUnscaled, bool unscaled, tween->Unscaled = unscaled)
MITOSA_TWEEN_SETTER(SetTarget, const void* target, tween->Target = target)
MITOSA_TWEEN_SETTER(OnComplete, std::function<void()> action, tween->Completed = std::move(action))
#undef MITOSA_TWEEN_SETTER

const TweenHandle& TweenHandle::SetLoops(int count, bool yoyo) const {
    // Two parameters would put a comma into one macro argument, so this setter is written out.
    auto* tweens = Services::Find<Tweens>();
    if (auto* tween = tweens ? tweens->Find(_id) : nullptr) {
        tween->Loops = count;
        tween->Yoyo = yoyo;
    }
    return *this;
}

}  // namespace Mitosa
