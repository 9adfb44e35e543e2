/*
 * Remembers the thread's running total at construction and subtracts it later, so Count belongs on
 * the same thread.
 */
#include "support/allocations.h"

#include "allocation_count/allocation_count.h"

namespace Mitosa::Testing {

AllocationCounter::AllocationCounter() : _start(ThreadAllocations()) {}

std::size_t AllocationCounter::Count() const {
    return static_cast<std::size_t>(ThreadAllocations() - _start);
}

}  // namespace Mitosa::Testing
