// Calls that isolate the caller from the callee's exceptions.
#pragma once

#include <functional>
#include <utility>

#include "engine/base/log.h"

namespace Mitosa::Tools::ActionExtensions {

/// Calls `action` with `args` unless it is empty. What it throws goes to the engine log at exception level and no
/// further.
template <class... Params, class... Args>
void TryCatchCall(const std::function<void(Params...)>& action, Args&&... args) noexcept {
    if (!action) return;
    try {
        action(std::forward<Args>(args)...);
    } catch (...) {
        Log::Exception();
    }
}

}  // namespace Mitosa::Tools::ActionExtensions
