// What the scene knows of a component's class without naming it: which ticks it has and how to copy it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/base/reflection.h"

namespace Mitosa {

class Component;

/// The ticks a component class overrides. Only those put it in a tick list, so a component without one costs
/// nothing per frame.
enum class Ticks : std::uint8_t { None = 0, Update = 1, LateUpdate = 2, FixedUpdate = 4 };

constexpr Ticks operator|(Ticks a, Ticks b) {
    return static_cast<Ticks>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasTick(Ticks set, Ticks tick) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(tick)) != 0;
}

struct ComponentType {
    /// The class name without namespaces, as templates write it.
    std::string Name;
    Ticks Overridden = Ticks::None;
    /// Null for a class that cannot be copied; such a component is left out of clones, with an error.
    std::unique_ptr<Component> (*Clone)(const Component&) = nullptr;
    /// Null for a class without a default constructor.
    std::unique_ptr<Component> (*Create)() = nullptr;
    /// The described fields, which templates set by name.
    const TypeInfo* Reflection = nullptr;
    /// The component as the object of the most derived class, which is what the described fields are found in.
    void* (*Self)(Component&) = nullptr;
};

/// The description of `T`, made once per class. It is constant data, so it is shared by every engine.
template <class T>
const ComponentType& ComponentTypeOf();

}  // namespace Mitosa
