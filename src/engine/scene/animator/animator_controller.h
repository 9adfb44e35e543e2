// The shared description of what an animator does: parameters, states, transitions and clips.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/animator/animation_curve.h"
#include "engine/scene/asset_error.h"

namespace Mitosa {

/// The number that stands for a parameter, state or tag name; the same name gives the same number in every run.
int AnimatorHash(std::string_view name);

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    int Hash = 0;
    AnimatorParameterType Type = AnimatorParameterType::Float;
    /// Bools and triggers hold 0 or 1; integers are whole numbers.
    double Default = 0;
};

enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int Parameter = 0;
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    double Threshold = 0;

    bool Holds(double value) const;
};

/// Instant: the target state starts at its beginning in the same update.
struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    /// A state index, or `kAnyState`.
    int From = kAnyState;
    int To = 0;
    /// Also waits until the state has played this fraction of its clip's length.
    std::optional<float> ExitTime;
    /// A transition from any state skips the state it leads to, unless this is set.
    bool ToSelf = false;
    std::vector<AnimatorCondition> Conditions;
};

/// What a track writes: a property of the object itself, or a described field of one of its components.
enum class AnimatedProperty : std::uint8_t { Field, LocalPosition, LocalScale, Active };

struct AnimationTrack {
    /// From the animator's object, names separated by "/"; empty for the object itself.
    std::string Path;
    AnimatedProperty Property = AnimatedProperty::Field;
    std::string Component;
    std::string Field;
    AnimationCurve Curve;
    /// Where every track of the controller is kept per animator.
    int Index = 0;
    /// The line of the track in its file, for messages about a target that is not found.
    int Line = 0;
};

struct AnimationClip {
    std::string Name;
    float Length = 0;
    bool Loop = false;
    std::vector<AnimationTrack> Tracks;
};

struct AnimatorStateDefinition {
    std::string Name;
    int Hash = 0;
    std::string Tag;
    int TagHash = 0;
    /// -1 for a state without a clip, which lasts no time.
    int Clip = -1;
    float Speed = 1;
    /// The tags of the state behaviours that each animator makes for this state.
    std::vector<std::string> Behaviours;
};

/// Immutable once read; many animators share one. Indices refer into its own lists.
class AnimatorController {
public:
    /// Reads a controller from text that stands for the file `file`; null with `error` filled when it is broken.
    static std::unique_ptr<AnimatorController> Parse(std::string_view text, const std::string& file, AssetError& error);

    std::string Name;
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorStateDefinition> States;
    std::vector<AnimationClip> Clips;
    /// Those from any state first, then in the order they were written.
    std::vector<AnimatorTransition> Transitions;
    int DefaultState = 0;
    int TrackCount = 0;
    int BehaviourCount = 0;

    int FindParameter(int hash) const;
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    /// The length of a state's clip in seconds; 0 without one.
    float StateLength(int state) const;
    bool StateLoops(int state) const;
};

}  // namespace Mitosa
