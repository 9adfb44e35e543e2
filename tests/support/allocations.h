// Counts the heap allocations that the current thread makes inside a scope.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Mitosa::Testing {

/// While one of these lives, allocations on its thread are counted (except under ThreadSanitizer, whose own
/// allocator cannot be replaced: there the count stays 0).
class AllocationCounter {
public:
    AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const;

private:
    std::uint64_t _start;
};

}  // namespace Mitosa::Testing
