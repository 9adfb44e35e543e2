// Plays the states of a controller on a scene object and the objects below it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/animator/animator_controller.h"
#include "engine/scene/animator/state_behaviour.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace Mitosa {

struct FieldInfo;

/// Holds the parameters and the current state of one use of a controller. It enters the default state at its first
/// update. An update plays the current state's clip, takes every transition whose conditions hold (and whose exit
/// time has come), consuming the triggers it used, and raises each state's entry and finish as they happen, all
/// within the call. An update may be called from inside those notifications; it runs to its end there and the
/// outer update goes on from the state it left. The frame loop advances a live animator only while it has
/// something to do (see `Animators`); `Update` advances it by hand, enabled or not, even outside a scene.
/// Disabling it forgets its state and parameters unless `KeepStateOnDisable` is set; the values its clips wrote stay.
/// Parameters are named by name or by `StringToHash(name)`; an unknown name or a wrong type is a warning.
class Animator : public Component {
public:
    /// More transitions than this in one update stop it there, with a warning: a ring of states always ready to go.
    static constexpr int kMaxTransitionsPerUpdate = 32;
    /// How deep updates may be called from inside an update's notifications.
    static constexpr int kMaxNestedUpdates = 8;

    Animator() = default;
    /// Copies the settings, not what is playing.
    Animator(const Animator& other);
    ~Animator() override;

    /// The controller's resource path, read at the first need after it changes.
    std::string Controller;
    /// Multiplies the time of every update.
    float Speed = 1;
    bool KeepStateOnDisable = false;
    /// The frame loop advances it by unscaled time, so that it plays while the game is paused.
    bool UnscaledTime = false;

    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    /// Uses `controller` (which must outlive this animator, or be replaced first) instead of the path, from the
    /// start: the state, parameters and behaviours begin anew. Null goes back to the path.
    void SetController(const AnimatorController* controller);
    /// Null when the path names nothing usable.
    const AnimatorController* GetController();

    bool HasParameter(std::string_view name);
    bool HasParameter(int hash);
    void SetBool(std::string_view name, bool value) { Set(Find(name, AnimatorParameterType::Bool), value ? 1 : 0); }
    void SetBool(int hash, bool value) { Set(Find(hash, AnimatorParameterType::Bool), value ? 1 : 0); }
    bool GetBool(std::string_view name) { return Get(Find(name, AnimatorParameterType::Bool)) != 0; }
    bool GetBool(int hash) { return Get(Find(hash, AnimatorParameterType::Bool)) != 0; }
    void SetInteger(std::string_view name, int value) { Set(Find(name, AnimatorParameterType::Int), value); }
    void SetInteger(int hash, int value) { Set(Find(hash, AnimatorParameterType::Int), value); }
    int GetInteger(std::string_view name) { return static_cast<int>(Get(Find(name, AnimatorParameterType::Int))); }
    int GetInteger(int hash) { return static_cast<int>(Get(Find(hash, AnimatorParameterType::Int))); }
    void SetFloat(std::string_view name, float value) { Set(Find(name, AnimatorParameterType::Float), value); }
    void SetFloat(int hash, float value) { Set(Find(hash, AnimatorParameterType::Float), value); }
    float GetFloat(std::string_view name) { return static_cast<float>(Get(Find(name, AnimatorParameterType::Float))); }
    float GetFloat(int hash) { return static_cast<float>(Get(Find(hash, AnimatorParameterType::Float))); }
    /// A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(std::string_view name) { Set(Find(name, AnimatorParameterType::Trigger), 1); }
    void SetTrigger(int hash) { Set(Find(hash, AnimatorParameterType::Trigger), 1); }
    void ResetTrigger(std::string_view name) { Set(Find(name, AnimatorParameterType::Trigger), 0); }
    void ResetTrigger(int hash) { Set(Find(hash, AnimatorParameterType::Trigger), 0); }
    bool IsTriggerSet(std::string_view name) { return Get(Find(name, AnimatorParameterType::Trigger)) != 0; }

    /// Advances by `seconds` (times `Speed`); 0 takes the transitions that are ready and samples the clip.
    void Update(double seconds);

    /// False until the first update has entered the default state.
    bool HasState() const { return _state >= 0; }
    /// The state it is in; all empty before the first update.
    AnimatorStateInfo CurrentState() const;
    bool IsInState(std::string_view name) const { return CurrentState().IsName(name); }

    /// This animator's state behaviours, in the controller's order of states.
    const std::vector<std::unique_ptr<StateBehaviour>>& Behaviours();
    /// The first behaviour whose tag is `tag`, or null.
    StateBehaviour* FindBehaviour(std::string_view tag);

    /// Every state entered, after its behaviours heard of it.
    Event<Animator&, const AnimatorStateInfo&> StateEntered;

    REFLECT_CLASS(Animator, (Component), (Controller, Speed, KeepStateOnDisable, UnscaledTime), (), ())

protected:
    /// The frame loop's own update is not used: `Animators` advances only the animators that have work.
    using Component::Update;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Animators;

    /// Where a track writes, found at its first sample.
    struct TrackTarget {
        bool Resolved = false;
        Handle<SceneObject> Object;
        Handle<Component> Target;
        const FieldInfo* Field = nullptr;
    };

    bool Prepare();
    void Reset();
    int Find(std::string_view name, AnimatorParameterType type);
    int Find(int hash, AnimatorParameterType type);
    int Checked(int index, std::string_view name, AnimatorParameterType type);
    void Set(int index, double value);
    double Get(int index) const;

    void Advance(double seconds);
    const AnimatorTransition* ReadyTransition() const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void Take(const AnimatorTransition& transition);
    void Enter(int state);
    void CheckFinished();
    void RaiseFinished();
    void Sample();
    void Write(const AnimationTrack& track, TrackTarget& target, float time);
    void Resolve(const AnimationTrack& track, const AnimationClip& clip, TrackTarget& target);
    /// Something would change if the frame loop advanced it.
    bool HasWork() const;
    void Tick(double deltaTime);
    void WakeOrSleep();

    const AnimatorController* _controller = nullptr;
    bool _fromCode = false;
    bool _controllerLooked = false;
    std::string _loadedPath;
    const AnimatorController* _prepared = nullptr;
    std::vector<double> _parameters;
    std::vector<TrackTarget> _targets;
    std::vector<std::unique_ptr<StateBehaviour>> _behaviours;
    int _state = -1;
    double _stateTime = 0;
    bool _finishRaised = false;
    bool _awake = false;
    int _depth = 0;
    /// Counts state entries, so that an update knows when a notification has moved on to another state.
    std::uint64_t _entries = 0;
    /// The components a sample wrote that want to hear of it; kept to spare a steady frame the allocation.
    std::vector<Component*> _written;
};

}  // namespace Mitosa
