// The description of a frame: a tree of named steps that later code can add to.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Mitosa {

/// One step of the frame. A step runs its own function and then its children, in order, `Repeat()` times (once
/// when that is unset): the fixed-update phase repeats once per fixed step.
struct LoopStep {
    std::string Name;
    std::function<void()> Update;
    std::function<int()> Repeat;
    std::vector<LoopStep> Children;

    void Run() const;

    /// The first step of that name in the tree, depth first, or null.
    LoopStep* Find(std::string_view name);
    /// Inserts `step` just before the first step named `before`, at whatever depth; false, with nothing changed,
    /// when there is none.
    bool InsertBefore(std::string_view before, LoopStep step);
};

/// Names of the engine's own steps.
namespace LoopSteps {
inline constexpr std::string_view Input = "Input";
inline constexpr std::string_view FixedUpdate = "FixedUpdate";
inline constexpr std::string_view ScriptFixedUpdate = "ScriptFixedUpdate";
inline constexpr std::string_view Physics = "Physics";
inline constexpr std::string_view Update = "Update";
inline constexpr std::string_view BeforeUpdate = "BeforeUpdate";
inline constexpr std::string_view ScriptUpdate = "ScriptUpdate";
inline constexpr std::string_view Tweens = "Tweens";
inline constexpr std::string_view PreLateUpdate = "PreLateUpdate";
inline constexpr std::string_view ScriptLateUpdate = "ScriptLateUpdate";
inline constexpr std::string_view PostLateUpdate = "PostLateUpdate";
inline constexpr std::string_view Layout = "Layout";
inline constexpr std::string_view DrawList = "DrawList";
inline constexpr std::string_view EndOfFrame = "EndOfFrame";
inline constexpr std::string_view DeferredDestroy = "DeferredDestroy";
}  // namespace LoopSteps

}  // namespace Mitosa
