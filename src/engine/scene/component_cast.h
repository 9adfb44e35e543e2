// The cast that finding a component by its kind makes, kept by the component's type.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/scene/component.h"

namespace Mitosa {

/// `dynamic_cast<T*>(component)`, with the answer to "is this type a T" kept for the types seen lately. A failed
/// cast walks all the bases of the type, and every frame asks the same few questions of the same few types, many
/// thousands of times: most of them now end in one look at a small table. Each thread keeps its own table.
template <class T>
T* ComponentCast(Component* component) {
    if (component == nullptr) return nullptr;
    struct Seen {
        const std::type_info* Type = nullptr;
        bool IsA = false;
    };
    constexpr std::size_t kSlots = 64;
    constexpr int kAlignmentBits = 4;
    thread_local std::array<Seen, kSlots> seen;

    const std::type_info* type = &typeid(*component);
    Seen& slot = seen[(reinterpret_cast<std::uintptr_t>(type) >> kAlignmentBits) % kSlots];
    if (slot.Type != type) slot = {type, dynamic_cast<T*>(component) != nullptr};
    if (!slot.IsA) return nullptr;
    if constexpr (requires(Component* base) { static_cast<T*>(base); }) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace Mitosa
