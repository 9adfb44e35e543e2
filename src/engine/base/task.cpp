/*
 * Tells cancellation from real failure, so that only real failures are logged, and gathers many
 * tasks into one.
 */
#include "engine/base/task.h"

namespace Mitosa {

namespace Detail {

bool IsCancellation(const std::exception_ptr& error) noexcept {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

void ReportUnobserved(const std::exception_ptr& error) noexcept {
    if (!IsCancellation(error)) Log::Exception(error);
}

}  // namespace Detail

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await std::move(task);
        } catch (...) {
            // Later tasks are still awaited after a failure. "First" goes by place in `tasks`, not
            // by time.
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace Mitosa
