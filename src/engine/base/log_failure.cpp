/*
 * Awaits the given task and hands whatever it throws to `ReportUnobserved`, then finishes
 * normally.
 */
#include "engine/base/log_failure.h"

#include <exception>
#include <utility>

namespace Mitosa {

Task<> LogFailure(Task<> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        Detail::ReportUnobserved(std::current_exception());
    }
}

}  // namespace Mitosa
