/*
 * Replaces the global allocation operators with versions that add one to a counter of the calling
 * thread and then take memory from malloc or aligned_alloc. Every replaced delete hands its
 * pointer to free, which accepts blocks from both, so the two sets of operators have to stay
 * together. ThreadAllocations reads the counter; where counting is compiled out, only the counter
 * and that function remain.
 */
#include "allocation_count/allocation_count.h"

#include <cstddef>
#include <cstdlib>
#include <new>

// ThreadSanitizer brings its own allocation operators, which cannot be replaced: there nothing is counted, and the
// other builds do the checking.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define MITOSA_NO_COUNTING 1
#endif
#endif

namespace {
// Needs no lock, as each thread touches only its own copy. It stays outside the conditional part
// because ThreadAllocations reads it in every build.
thread_local std::uint64_t allocations = 0;
}  // namespace

#ifndef MITOSA_NO_COUNTING
namespace {

// Counts before trying, so a failed request is counted too. A size of zero asks for one byte,
// because malloc(0) may return null while operator new must not.
void* Allocate(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    ++allocations;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 100 bytes at alignment 64 become (100 + 63) / 64 * 64 = 128.
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
// The forms that return null instead of throwing must come from the same allocator as the deletes below: libraries
// loaded at run time (the GL driver's compiler) use them.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Counts here instead of calling Allocate, whose throw would end the program inside a noexcept
    // function.
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    // Forwards without counting, since the form it calls already adds one.
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    ++allocations;
    const auto align = static_cast<std::size_t>(alignment);
    return std::aligned_alloc(align, (size + align - 1) / align * align);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
    return operator new(size, alignment, tag);
}
// No delete lowers the counter: it tells how many allocations were made, not how many blocks are
// alive.
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

#endif

namespace Mitosa {

// To measure a stretch of code, read this before and after on the same thread and subtract. Direct
// calls to malloc do not show up in it.
std::uint64_t ThreadAllocations() {
    return allocations;
}

}  // namespace Mitosa
