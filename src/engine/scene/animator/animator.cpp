/*
 * Runs a controller's state machine on a scene object. Public calls first go through Prepare,
 * which binds the controller and rebuilds the per-use data whenever it changed. Update then enters
 * a state if there is none, and Advance alternates between taking ready transitions and stepping
 * time, sampling the clip after each step. Listeners run in the middle of this and may set
 * parameters, update again or replace the controller, so code after a notification must not assume
 * that the state is still the same. WakeOrSleep settles afterwards whether the frame loop has to
 * advance the animator.
 */
#include "engine/scene/animator/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/reflection.h"
#include "engine/base/services.h"
#include "engine/scene/animator/animation_target.h"
#include "engine/scene/animator/animator_controllers.h"
#include "engine/scene/animator/animators.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"

namespace Mitosa {

namespace {

/// Times closer than this count as equal, so that an exit reached by adding up steps is not missed by rounding.
constexpr double kTimeEpsilon = 1e-6;

constexpr std::string_view TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "integer";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

/// How many numbers a field of this type takes from a key, or 0 for a type that cannot be animated.
int DimensionsOf(std::type_index type) {
    if (type == typeid(float) || type == typeid(int) || type == typeid(bool)) return 1;
    if (type == typeid(Vector2)) return 2;
    if (type == typeid(Vector3)) return 3;
    if (type == typeid(Color)) return 4;
    return 0;
}

}  // namespace

// `_prepared` stays null in the copy, so its first need builds its own parameters, behaviours and
// track targets, the last found from its own object rather than the other's.
Animator::Animator(const Animator& other)
    : Component(other),
      Controller(other.Controller),
      Speed(other.Speed),
      KeepStateOnDisable(other.KeepStateOnDisable),
      UnscaledTime(other.UnscaledTime),
      _controller(other._controller),
      _fromCode(other._fromCode),
      _controllerLooked(other._controllerLooked),
      _loadedPath(other._loadedPath) {}

Animator::~Animator() {
    // Uses Find and a null check because the service may no longer exist when an animator is
    // destroyed.
    if (Animators* animators = Services::Find<Animators>()) animators->Sleep(*this);
}

void Animator::SetController(const AnimatorController* controller) {
    // With null the old pointer stays for a moment, but the cleared `_controllerLooked` makes
    // Prepare replace it from the path.
    _fromCode = controller != nullptr;
    _controllerLooked = false;
    if (_fromCode) _controller = controller;
    Prepare();
    // Prepare settles waking only when it sets up a new controller; an animator left with none is
    // put to sleep here.
    WakeOrSleep();
}

const AnimatorController* Animator::GetController() {
    return Prepare() ? _controller : nullptr;
}

bool Animator::Prepare() {
    // A path is loaded once for each change, and a failed load is remembered too, so a bad path is
    // not tried again on every call. While a controller from code is in use, changes to the path
    // are not looked at.
    if (!_fromCode && (!_controllerLooked || Controller != _loadedPath)) {
        _controllerLooked = true;
        _loadedPath = Controller;
        _controller = Controller.empty() ? nullptr : AnimatorControllers::Current().Load(Controller);
    }
    if (!_controller) {
        _prepared = nullptr;
        return false;
    }
    // Comparing pointers makes the common call cheap and keeps the state that is playing.
    if (_prepared == _controller) return true;
    _prepared = _controller;
    // One slot for each track in the controller, indexed by the track's Index. Assigning also
    // drops targets found for the previous controller.
    _targets.assign(static_cast<std::size_t>(_controller->TrackCount), TrackTarget{});
    _behaviours.clear();
    _behaviours.reserve(static_cast<std::size_t>(_controller->BehaviourCount));
    for (std::size_t state = 0; state < _controller->States.size(); ++state) {
        for (const std::string& tag : _controller->States[state].Behaviours) {
            _behaviours.push_back(std::make_unique<StateBehaviour>(tag, static_cast<int>(state)));
        }
    }
    // Must come before WakeOrSleep, whose check of conditions reads `_parameters` by the new
    // controller's indices.
    Reset();
    WakeOrSleep();
    return true;
}

// Fills the parameters in the controller's order, so an index from FindParameter fits both lists.
// The state is dropped without raising its finish, and the next update enters the default state
// again.
void Animator::Reset() {
    _parameters.clear();
    if (_prepared) {
        for (const AnimatorParameter& parameter : _prepared->Parameters) _parameters.push_back(parameter.Default);
    }
    _state = -1;
    _stateTime = 0;
    _finishRaised = false;
}

bool Animator::HasParameter(std::string_view name) {
    return Prepare() && _controller->FindParameter(name) >= 0;
}

bool Animator::HasParameter(int hash) {
    return Prepare() && _controller->FindParameter(hash) >= 0;
}

int Animator::Find(std::string_view name, AnimatorParameterType type) {
    if (!Prepare()) {
        Log::Warning("Animator on {} has no controller for parameter {}", Owner().Path(), name);
        return -1;
    }
    return Checked(_controller->FindParameter(name), name, type);
}

int Animator::Find(int hash, AnimatorParameterType type) {
    if (!Prepare()) {
        Log::Warning("Animator on {} has no controller for parameter #{}", Owner().Path(), hash);
        return -1;
    }
    const int index = _controller->FindParameter(hash);
    return Checked(index, index < 0 ? fmt::format("#{}", hash) : _controller->Parameters[index].Name, type);
}

// The -1 given for an unknown name or a wrong type is what Set ignores and Get reads as 0.
// GetFloat on an integer parameter therefore warns and returns 0.
int Animator::Checked(int index, std::string_view name, AnimatorParameterType type) {
    if (index < 0) {
        Log::Warning("Animator on {} has no parameter {}", Owner().Path(), name);
        return -1;
    }
    if (_controller->Parameters[index].Type != type) {
        Log::Warning("Animator on {}: parameter {} is a {}, not a {}", Owner().Path(), name,
                     TypeName(_controller->Parameters[index].Type), TypeName(type));
        return -1;
    }
    return index;
}

void Animator::Set(int index, double value) {
    // An equal value changes no condition, so there is no need to look at waking again.
    if (index < 0 || _parameters[index] == value) return;
    _parameters[index] = value;
    WakeOrSleep();
}

double Animator::Get(int index) const {
    return index < 0 ? 0 : _parameters[index];
}

void Animator::Update(double seconds) {
    if (!Prepare()) return;
    // Eight updates may be running inside each other; a ninth is skipped.
    if (_depth >= kMaxNestedUpdates) {
        Log::Warning("Animator on {}: updates nested {} deep, the innermost is skipped", Owner().Path(), _depth);
        return;
    }
    // WakeOrSleep does nothing while the depth is above zero, so parameters set by listeners do
    // not put the animator to sleep or wake it halfway. The call after the decrement settles it
    // once the outermost update ends.
    ++_depth;
    if (_state < 0) Enter(_controller->DefaultState);
    // A negative product becomes 0, so time does not run backwards, but ready transitions are
    // still taken.
    Advance(std::max(0.0, seconds * static_cast<double>(Speed)));
    --_depth;
    WakeOrSleep();
}

// Spends the time in pieces. Take a state of length 1 at time 0.8, not looping, with a transition
// at exit time 1, and an update of 0.5: the first step is cut to 0.2, the finish is raised, the
// transition is taken, and the other 0.3 plays in the next state. At a speed of 2 that state
// reaches 0.6.
void Animator::Advance(double seconds) {
    double remaining = seconds;
    int taken = 0;
    // A listener that replaces the controller leaves the state at -1, which ends the loop.
    while (_state >= 0) {
        // Comes before the check of remaining time, so an update of 0 seconds still takes what is
        // ready.
        if (const AnimatorTransition* transition = ReadyTransition()) {
            // The 33rd transition is refused, and the time still left in this update is dropped.
            if (++taken > kMaxTransitionsPerUpdate) {
                Log::Warning("Animator on {}: more than {} transitions in one update, stopped in state {}",
                             Owner().Path(), kMaxTransitionsPerUpdate, _controller->States[_state].Name);
                break;
            }
            Take(*transition);
            continue;
        }
        const double stateSpeed = _controller->States[_state].Speed;
        // Leaving at a speed of zero or below also keeps the divisions below valid.
        if (remaining <= kTimeEpsilon || stateSpeed <= 0) break;
        // The step ends where something happens, so that each notification sees the time it happened at.
        double step = remaining;
        const double length = _controller->StateLength(_state);
        // A looping state is not cut at its length, so its first finish is raised at the end of
        // the step that passes it.
        if (!_finishRaised && !_controller->StateLoops(_state) && length > _stateTime) {
            step = std::min(step, (length - _stateTime) / stateSpeed);
        }
        for (const AnimatorTransition& transition : _controller->Transitions) {
            if (transition.From != _state || !transition.ExitTime || !ConditionsHold(transition)) continue;
            // Exit time is a fraction of the length: 0.75 of a state of length 2 is 1.5. State
            // time is not wrapped for loops, so an exit time of 2.5 means halfway through the
            // third round.
            const double exitAt = *transition.ExitTime * length;
            // Exits already reached are left out, since they would give a step of zero or less.
            if (exitAt > _stateTime + kTimeEpsilon) step = std::min(step, (exitAt - _stateTime) / stateSpeed);
        }
        _stateTime += step * stateSpeed;
        remaining -= step;
        // Sampling first lets finish listeners find the values of the moment they are told about.
        Sample();
        CheckFinished();
    }
}

// The first ready transition in the controller's order wins, so that order is the priority.
const AnimatorTransition* Animator::ReadyTransition() const {
    const double length = _controller->StateLength(_state);
    for (const AnimatorTransition& transition : _controller->Transitions) {
        if (transition.From == AnimatorTransition::kAnyState) {
            // Without this, an any-state transition whose condition stays true would enter its own
            // target again and again.
            if (transition.To == _state && !transition.ToSelf) continue;
        } else if (transition.From != _state) {
            continue;
        }
        if (transition.ExitTime && _stateTime + kTimeEpsilon < *transition.ExitTime * length) continue;
        if (ConditionsHold(transition)) return &transition;
    }
    return nullptr;
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    // An empty list of conditions counts as holding, so such a transition waits only for its exit
    // time, if it has one.
    return std::all_of(
        transition.Conditions.begin(), transition.Conditions.end(),
        [&](const AnimatorCondition& condition) { return condition.Holds(_parameters[condition.Parameter]); });
}

// Triggers are cleared before Enter raises anything, so a listener that sets the same trigger
// again keeps it for the next transition. Parameters of other types keep their values.
void Animator::Take(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.Conditions) {
        if (_controller->Parameters[condition.Parameter].Type == AnimatorParameterType::Trigger) {
            _parameters[condition.Parameter] = 0;
        }
    }
    Enter(transition.To);
}

void Animator::Enter(int state) {
    // A state left before it finished still tells that it is over, once.
    if (_state >= 0 && !_finishRaised) RaiseFinished();
    // A nested update that enters another state raises the counter further, which the comparison
    // at the end detects even if it came back to the same state.
    const std::uint64_t entry = ++_entries;
    _state = state;
    _stateTime = 0;
    _finishRaised = false;
    // Writes the clip's start before any listener hears of the entry.
    Sample();
    const AnimatorController* controller = _controller;
    // Taken before the first listener runs, so later ones still hear of this entry when an earlier
    // one moves the animator on.
    const AnimatorStateInfo info = CurrentState();
    // A listener may replace the controller, which makes the behaviours anew: stop walking the old ones then.
    for (std::size_t i = 0; i < _behaviours.size() && _prepared == controller; ++i) {
        if (_behaviours[i]->State() == state) _behaviours[i]->Entered.Raise(*this, info);
    }
    StateEntered.Raise(*this, info);
    // A state of length 0 finishes here, right at its entry.
    if (_entries == entry) CheckFinished();
}

void Animator::CheckFinished() {
    if (_state < 0 || _finishRaised) return;
    if (_stateTime + kTimeEpsilon < _controller->StateLength(_state)) return;
    RaiseFinished();
}

void Animator::RaiseFinished() {
    // Set before the listeners run, so that one which leaves the state from here does not raise
    // the same finish twice.
    _finishRaised = true;
    // Kept apart from `_state`, which a listener may change while the walk goes on.
    const int state = _state;
    const AnimatorController* controller = _controller;
    const AnimatorStateInfo info = CurrentState();
    for (std::size_t i = 0; i < _behaviours.size() && _prepared == controller; ++i) {
        if (_behaviours[i]->State() == state) _behaviours[i]->Finished.Raise(*this, info);
    }
}

AnimatorStateInfo Animator::CurrentState() const {
    // `_state` can outlast a controller that was taken away, so `_prepared` is tested as well.
    if (_state < 0 || !_prepared) return {};
    const AnimatorStateDefinition& state = _prepared->States[_state];
    // The normalized time keeps growing in a loop: 5 seconds into a length of 2 is 2.5. A length
    // of 0 reads as 1, already complete.
    const float length = _prepared->StateLength(_state);
    return AnimatorStateInfo{
        .Name = state.Name,
        .NameHash = state.Hash,
        .Tag = state.Tag,
        .TagHash = state.TagHash,
        .Length = length,
        .NormalizedTime = length > 0 ? static_cast<float>(_stateTime / length) : 1.0f,
        .Loop = _prepared->StateLoops(_state),
    };
}

const std::vector<std::unique_ptr<StateBehaviour>>& Animator::Behaviours() {
    // Makes the behaviours exist before the first update, so a listener added early hears the
    // default state's entry.
    Prepare();
    return _behaviours;
}

StateBehaviour* Animator::FindBehaviour(std::string_view tag) {
    for (const auto& behaviour : Behaviours()) {
        if (behaviour->CompareTag(tag)) return behaviour.get();
    }
    return nullptr;
}

void Animator::Sample() {
    if (_state < 0) return;
    const int clipIndex = _controller->States[_state].Clip;
    if (clipIndex < 0) return;
    const AnimationClip& clip = _controller->Clips[clipIndex];
    double time = _stateTime;
    // At 5 seconds a looping clip of length 2 is read at 1; one that does not loop is held at 2.
    if (clip.Loop && clip.Length > 0) {
        time = std::fmod(_stateTime, static_cast<double>(clip.Length));
    } else {
        time = std::min(time, static_cast<double>(clip.Length));
    }
    _written.clear();
    for (const AnimationTrack& track : clip.Tracks) {
        Write(track, _targets[track.Index], static_cast<float>(time));
    }
    // Collected first: a listener may change what the next write would find.
    for (std::size_t i = 0; i < _written.size(); ++i) {
        if (auto* listener = dynamic_cast<IAnimationTarget*>(_written[i])) listener->OnFieldsAnimated();
    }
}

void Animator::Write(const AnimationTrack& track, TrackTarget& target, float time) {
    // The search for the target runs at most once for each track, while the handles are read at
    // every sample, so a track whose object is gone writes nothing.
    if (!target.Resolved) Resolve(track, _controller->Clips[_controller->States[_state].Clip], target);
    SceneObject* object = target.Object.Get();
    if (!object) return;
    const int dimensions = track.Curve.Dimensions();
    switch (track.Property) {
        case AnimatedProperty::Active:
            // Switches are read stepped and hold each key's value until the next key, instead of
            // flipping halfway through a blend.
            object->SetActive(track.Curve.Evaluate(time, true)[0] >= 0.5f);
            return;
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalScale: {
            const AnimationCurve::Value value = track.Curve.Evaluate(time);
            const bool scale = track.Property == AnimatedProperty::LocalScale;
            // Starts from the present value, so a track with two numbers leaves z alone.
            Vector3 vector = scale ? object->LocalScale() : object->LocalPosition();
            // One number scales all axes alike: 0.5 gives (0.5, 0.5, 0.5). Resolve lets only scale
            // tracks come here with one number.
            if (dimensions == 1) {
                vector = Vector3(value[0]);
            } else {
                for (int i = 0; i < dimensions; ++i) vector[i] = value[i];
            }
            scale ? object->SetLocalScale(vector) : object->SetLocalPosition(vector);
            return;
        }
        case AnimatedProperty::Field:
            break;
    }
    Component* component = target.Target.Get();
    if (!component || !target.Field) return;
    void* field = target.Field->Address(component->Type().Self(*component));
    const std::type_index type = target.Field->Type;
    if (type == typeid(bool)) {
        *static_cast<bool*>(field) = track.Curve.Evaluate(time, true)[0] >= 0.5f;
    } else {
        // An int field takes the nearest whole number, with halves away from zero: 2.5 becomes 3.
        const AnimationCurve::Value value = track.Curve.Evaluate(time);
        if (type == typeid(float)) {
            *static_cast<float*>(field) = value[0];
        } else if (type == typeid(int)) {
            *static_cast<int*>(field) = static_cast<int>(std::lround(value[0]));
        } else if (type == typeid(Vector2)) {
            *static_cast<Vector2*>(field) = Vector2(value[0], value[1]);
        } else if (type == typeid(Vector3)) {
            *static_cast<Vector3*>(field) = Vector3(value[0], value[1], value[2]);
        } else if (type == typeid(Color)) {
            *static_cast<Color*>(field) = Color{value[0], value[1], value[2], value[3]};
        }
    }
    // Several tracks may write one component, which is still told only once for the sample.
    if (std::find(_written.begin(), _written.end(), component) == _written.end()) _written.push_back(component);
}

void Animator::Resolve(const AnimationTrack& track, const AnimationClip& clip, TrackTarget& target) {
    // Set before the checks, so a track that fails is not searched for again. Its Object stays
    // empty, and Write stops there.
    target.Resolved = true;
    // Reported once per animator and track; the track then writes nothing.
    const auto fail = [&](std::string_view what) {
        Log::Warning("Animator on {}: the track of clip {} at line {} of {} {}", Owner().Path(), clip.Name, track.Line,
                     Controller.empty() ? _controller->Name : Controller, what);
    };
    SceneObject* object = track.Path.empty() ? &Owner() : Owner().Find(track.Path);
    if (!object) return fail(fmt::format("finds no object {}", track.Path));
    const int dimensions = track.Curve.Dimensions();
    if (track.Property == AnimatedProperty::Active && dimensions != 1) return fail("needs one number a key");
    if (track.Property == AnimatedProperty::LocalPosition && dimensions < 2)
        return fail("needs two or three numbers a key");
    if ((track.Property == AnimatedProperty::LocalPosition || track.Property == AnimatedProperty::LocalScale) &&
        dimensions > 3) {
        return fail("has more than three numbers a key");
    }
    if (track.Property != AnimatedProperty::Field) {
        target.Object = object;
        return;
    }
    Component* component = nullptr;
    // Takes the first component whose type name matches exactly, so a second one of the same type
    // on that object is out of a track's reach.
    for (std::size_t i = 0; i < object->ComponentCount() && !component; ++i) {
        if (object->ComponentAt(i).Type().Name == track.Component) component = &object->ComponentAt(i);
    }
    if (!component) return fail(fmt::format("finds no {} on {}", track.Component, object->Path()));
    const FieldInfo* field = FindTemplateField(*component->Type().Reflection, track.Field);
    if (!field) return fail(fmt::format("finds no field {} in {}", track.Field, track.Component));
    const int wanted = DimensionsOf(field->Type);
    if (wanted == 0) return fail(fmt::format("cannot animate {}.{}", track.Component, track.Field));
    // The counts must match exactly: a Color field takes four numbers, and a track with three is
    // refused rather than given an alpha of 0.
    if (wanted != dimensions) {
        return fail(fmt::format("has {} numbers a key for {}.{}, which takes {}", dimensions, track.Component,
                                track.Field, wanted));
    }
    target.Object = object;
    target.Target = component;
    target.Field = field;
}

// A finished state that does not loop has work only if a transition could leave it. Exit times are
// not tested, because one beyond the end, such as 1.5, still needs time to pass. Conditions that
// fail can change only through a parameter, and Set wakes the animator then.
bool Animator::HasWork() const {
    if (!_prepared) return false;
    if (_state < 0 || !_finishRaised || _prepared->StateLoops(_state)) return true;
    for (const AnimatorTransition& transition : _prepared->Transitions) {
        const bool from = transition.From == _state || (transition.From == AnimatorTransition::kAnyState &&
                                                        (transition.To != _state || transition.ToSelf));
        if (from && ConditionsHold(transition)) return true;
    }
    return false;
}

void Animator::Tick(double deltaTime) {
    Update(deltaTime);
}

void Animator::WakeOrSleep() {
    if (_depth > 0) return;
    if (IsActiveAndEnabled() && HasWork()) {
        // Reached after every outermost update with work left, so Wake is also called for an
        // animator that is already awake.
        Animators::Current().Wake(*this);
    } else if (_awake) {
        if (Animators* animators = Services::Find<Animators>()) animators->Sleep(*this);
    }
}

void Animator::OnEnable() {
    Prepare();
    // Needed when the same controller is enabled again, since Prepare then returns early without
    // waking anything.
    WakeOrSleep();
}

void Animator::OnDisable() {
    if (Animators* animators = Services::Find<Animators>()) animators->Sleep(*this);
    // Behaviours and found track targets outlive the reset, so listeners on them stay connected
    // when the animator is enabled again.
    if (!KeepStateOnDisable) Reset();
}

void Animator::OnDestroy() {
    if (Animators* animators = Services::Find<Animators>()) animators->Sleep(*this);
}

}  // namespace Mitosa
