// Counts the heap allocations of the calling thread, through the global allocation functions of the program that
// links this in.
#pragma once

#include <cstdint>

namespace Mitosa {

/// Every `operator new` made on this thread since it started: the count is per thread, so that the network and
/// pool threads do not blur a frame's figure. Under ThreadSanitizer, whose own allocator cannot be replaced,
/// nothing is counted and this stays 0.
std::uint64_t ThreadAllocations();

}  // namespace Mitosa
