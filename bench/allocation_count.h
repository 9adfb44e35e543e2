// Counts the heap allocations of the calling thread, through the global allocation functions of this program.
#pragma once

#include <cstdint>

namespace Mitosa::Bench {

/// Every `operator new` made on this thread since it started. The program replaces the global allocation
/// functions to count them; the count is per thread, so the network and pool threads do not blur a frame's figure.
std::uint64_t ThreadAllocations();

}  // namespace Mitosa::Bench
