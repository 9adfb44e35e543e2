// How one requested switch of game states is to be carried out.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"

namespace Mitosa::Core {

enum class StateSwitchFlagsEnum : std::int32_t {
    None = 0,
    /// A set pushes the new state over the current one without leaving it.
    Additive = 1,
    /// Screens open and close without their animations.
    SkipAnimations = 2,
    /// A search back removes the additive states above the state found instead of keeping them.
    KillAdditivesOnBackTo = 4,
    /// The lists of the states left and entered are applied together instead of one after the other.
    Simultaneous = 8,
    /// A screen's open animation waits for its controller's own activation.
    WaitForControllerBeforeAnimation = 16,
};
REFLECT_ENUM(StateSwitchFlagsEnum, None, Additive, SkipAnimations, KillAdditivesOnBackTo, Simultaneous,
             WaitForControllerBeforeAnimation)

constexpr StateSwitchFlagsEnum operator|(StateSwitchFlagsEnum a, StateSwitchFlagsEnum b) {
    return static_cast<StateSwitchFlagsEnum>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr bool HasFlag(StateSwitchFlagsEnum flags, StateSwitchFlagsEnum flag) {
    return (static_cast<std::int32_t>(flags) & static_cast<std::int32_t>(flag)) != 0;
}

constexpr bool IsAdditive(StateSwitchFlagsEnum flags) {
    return HasFlag(flags, StateSwitchFlagsEnum::Additive);
}
constexpr bool IsOverride(StateSwitchFlagsEnum flags) {
    return !IsAdditive(flags);
}
constexpr bool SkipAnimations(StateSwitchFlagsEnum flags) {
    return HasFlag(flags, StateSwitchFlagsEnum::SkipAnimations);
}
constexpr bool WaitForControllerBeforeAnimation(StateSwitchFlagsEnum flags) {
    return HasFlag(flags, StateSwitchFlagsEnum::WaitForControllerBeforeAnimation);
}

}  // namespace Mitosa::Core
