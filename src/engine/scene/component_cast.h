// The cast that finding a component by its kind makes, kept by the component's type.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/scene/component.h"

namespace Mitosa {

/// `dynamic_cast<T*>(component)`, with the answer to "is this type a T" kept for the types seen lately. A failed
/// cast walks all the bases of the type, and every frame asks the same few questions of the same few types, many
/// thousands of times: most of them now end in one look at a small table. Each slot is one word, the type's
/// address with the answer in its lowest bit (a `type_info` is word-aligned), so threads can share the table.
template <class T>
T* ComponentCast(Component* component) {
    if (component == nullptr) return nullptr;
    constexpr std::size_t kSlots = 64;
    constexpr int kAlignmentBits = 4;
    constexpr std::uintptr_t kIsA = 1;
    static std::array<std::atomic<std::uintptr_t>, kSlots> seen{};

    const auto type = reinterpret_cast<std::uintptr_t>(&typeid(*component));
    std::atomic<std::uintptr_t>& slot = seen[(type >> kAlignmentBits) % kSlots];
    std::uintptr_t entry = slot.load(std::memory_order_relaxed);
    if ((entry & ~kIsA) != type) {
        entry = type | (dynamic_cast<T*>(component) != nullptr ? kIsA : 0);
        slot.store(entry, std::memory_order_relaxed);
    }
    if (!(entry & kIsA)) return nullptr;
    if constexpr (requires(Component* base) { static_cast<T*>(base); }) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace Mitosa
