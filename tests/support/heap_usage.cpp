/*
 * Asks the allocator for its count of live bytes, with the source chosen at compile time.
 */
#include "support/heap_usage.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Tested in a nested `#if`, because a compiler without `__has_feature` could not parse the call on
// one line.
#define MITOSA_HEAP_FROM_ASAN 1
#elif __has_feature(thread_sanitizer)
#define MITOSA_HEAP_UNKNOWN 1
#endif
#endif

#if defined(MITOSA_HEAP_FROM_ASAN)
#include <sanitizer/allocator_interface.h>
#elif !defined(MITOSA_HEAP_UNKNOWN)
#include <malloc.h>
#endif

namespace Mitosa::Testing {

std::optional<std::size_t> HeapBytesInUse() {
#if defined(MITOSA_HEAP_FROM_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(MITOSA_HEAP_UNKNOWN)
    return std::nullopt;
#else
    return mallinfo2().uordblks;
#endif
}

}  // namespace Mitosa::Testing
