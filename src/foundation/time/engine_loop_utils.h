// Adding steps to the engine's frame.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/loop_step.h"

namespace Mitosa::Tools {

class EngineLoopUtils {
public:
    /// Inserts a step named `marker` that runs `update` immediately before the first step named `before`,
    /// searching `system` depth first; false, with nothing changed, when there is none.
    static bool SetBefore(LoopStep& system, std::string_view before, std::function<void()> update, std::string marker);
};

}  // namespace Mitosa::Tools
