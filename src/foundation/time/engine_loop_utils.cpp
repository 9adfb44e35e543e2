/*
 * Builds a named step around the callback and leaves the search and the insertion to
 * LoopStep::InsertBefore.
 */
#include "foundation/time/engine_loop_utils.h"

namespace Mitosa::Tools {

bool EngineLoopUtils::SetBefore(LoopStep& system, std::string_view before, std::function<void()> update,
                                std::string marker) {
    return system.InsertBefore(before, LoopStep{std::move(marker), std::move(update), {}, {}});
}

}  // namespace Mitosa::Tools
