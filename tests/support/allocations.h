// Counts the heap allocations that the current thread makes inside a scope.
#pragma once

#include <cstddef>

namespace Mitosa::Testing {

/// While one of these lives, allocations on its thread are counted (except under ThreadSanitizer, whose own
/// allocator cannot be replaced: there the count stays 0).
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const;

private:
    std::size_t _start;
    bool _wasCounting;
};

}  // namespace Mitosa::Testing
