// How much of the heap the process holds right now.
#pragma once

#include <cstddef>
#include <optional>

namespace Mitosa::Testing {

/// The bytes that the process's live heap blocks hold, as the allocator counts them: exact under
/// AddressSanitizer, from the C library elsewhere; none under ThreadSanitizer, which keeps no such count.
std::optional<std::size_t> HeapBytesInUse();

}  // namespace Mitosa::Testing
