// A pooled text or picture that floats over the screen or a point of the world for a while.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "foundation/hints/floating_hint_descriptor.h"
#include "foundation/hints/ft_behaviour.h"

namespace Mitosa {
class Camera;
class Label;
class SceneObject;
}  // namespace Mitosa

namespace Mitosa::Tools {

/// Goes ready (inactive, under its pool's root) → shown → released (playing its exit) → completed, and ready again.
/// After each frame a shown hint counts its `ShowTime` down on unscaled time, releases itself when it runs out,
/// and ticks its behaviours. Its creation hook gives it an `FTAnimator` when it has an animator, an `FTFader` when
/// it has a canvas group, and always an `FTWorldPosition`. Positions are those of the interface's world, as the UI
/// camera sees it; world points are brought there through the world camera.
class FloatingHint : public Component {
public:
    static constexpr std::size_t kBehaviourRoom = 5;

    FloatingHint() = default;
    /// A copy keeps nothing of what the original is showing.
    FloatingHint(const FloatingHint& other) : Component(other) {}

    /// Called once when it completes, and once at its first release; each is cleared after its call and at completion.
    std::function<void(FloatingHint&)> OnComplete;
    std::function<void(FloatingHint&)> OnReleasing;
    /// Asked after each frame; true completes the hint.
    std::function<bool(FloatingHint&)> OnCustomMove;

    /// Set at each hand-out from a counter shared by all pools: smaller is older.
    std::uint32_t SpawnGeneration = 0;
    const FloatingHintDescriptor* Descriptor = nullptr;
    Handle<Camera> WorldCamera;
    Handle<Camera> UiCamera;
    /// Seconds left before it releases itself; 0 for no timer.
    float ShowTime = 0;
    bool KeepAlive = false;

    bool IsReleased() const { return _released; }
    bool IsCompleted() const { return _completed; }

    /// Shows it from the start for `showTime` (0: until released), first or last among its siblings.
    FloatingHint& Show(float showTime, bool sendBack = false);
    FloatingHint& Show(Vector3 position, float showTime);
    /// Starts its exit: what blocks release plays it out, otherwise its fader fades it.
    void Release();
    /// Ends it now and puts it back, ready.
    void ForceComplete();
    FloatingHint& SetShowTime(float seconds);
    FloatingHint& SetKeepAlive();
    FloatingHint& SetAnimationMode(FloatingAnimateModes mode);
    FloatingHint& LaunchAnimator(float speed);
    /// Follows `target` through the world.
    FloatingHint& LockTransform(SceneObject& target);
    FloatingHint& AttachTo(SceneObject& parent);
    /// Back under the pool's root, at its origin.
    void ReturnToOrigin();
    /// Places it over a point of the world.
    void MoveInWorld(Vector3 position);

    Vector3 TransformToScreen(const SceneObject& source) const;
    Vector3 WorldToScreen(Vector3 position) const;
    Vector3 WorldToScreenVector(Vector3 vector) const;

    /// Its behaviour of type `T`, made and added when a maker is registered for `T`; null otherwise.
    template <class T>
    T* GetIFT() {
        for (const auto& behaviour : _behaviours) {
            if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
        }
        return dynamic_cast<T*>(MakeBehaviour(typeid(T)));
    }

    using BehaviourMaker = std::function<std::unique_ptr<IFTBehaviour>(FloatingHint&)>;
    /// For the running engine.
    static void RegisterFTConstructor(std::type_index type, BehaviourMaker maker);

    REFLECT_CLASS(FloatingHint, (Component), (), (), ())

protected:
    void Awake() override;
    void LateUpdate() override;
    /// Runs at each release, after the hint is marked released and before its exit starts.
    virtual void OnRelease() {}

private:
    IFTBehaviour* MakeBehaviour(std::type_index type);
    template <class T>
    T* Find() const {
        for (const auto& behaviour : _behaviours) {
            if (auto* found = dynamic_cast<T*>(behaviour.get())) return found;
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<IFTBehaviour>> _behaviours;
    Handle<SceneObject> _origin;
    bool _released = false;
    bool _completed = false;
};

/// What shows a text: the text kinds of hint.
class IFloatingText {
public:
    virtual ~IFloatingText() = default;
    virtual void Show(std::string_view text, Vector3 position, float showTime) = 0;
};

/// A hint that shows its text on a canvas label, where it is asked to. With `ScreenBound` set it is shifted so that
/// the text, at its preferred size, stays inside the screen.
class FloatingText : public FloatingHint, public IFloatingText {
public:
    Handle<Label> Text;
    /// Whose position and the label's pivot give the text's corner; usually the hint itself.
    Handle<SceneObject> ScreenBound;

    void Show(std::string_view text, Vector3 position, float showTime) override;

    REFLECT_CLASS(FloatingText, (FloatingHint), (), (), ())

private:
    void KeepOnScreen();
};

/// A text hint placed in the world: shown at the world origin whatever position it is given.
class ScreenFloatingText : public FloatingHint, public IFloatingText {
public:
    Handle<Label> Text;

    void Show(std::string_view text, Vector3 position, float showTime) override;

    REFLECT_CLASS(ScreenFloatingText, (FloatingHint), (), (), ())
};

/// Marks the part of a hint that the fall behaviour moves.
class FTFallPhysicsElement : public Component {
public:
    REFLECT_CLASS(FTFallPhysicsElement, (Component), (), (), ())
};

}  // namespace Mitosa::Tools
