// How a pool of floating hints is made and how its hints animate.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/enum.h"
#include "engine/scene/handle.h"
#include "foundation/util/sibling_order_sorter.h"

namespace Mitosa::Tools {

class FloatingHint;

/// What brings a shown hint in and out: its animator's Begin and End states, a fade of its canvas group, or the
/// caller's own code.
enum class FloatingAnimateModes : std::uint8_t { Animator = 0, Fader = 1, Custom = 2 };
REFLECT_ENUM(FloatingAnimateModes, Animator, Fader, Custom)

/// One pool: `PoolCount` hints to show and `PoolReleaseCount` more that play their exit while the others are
/// reused, all made when the pool is registered. Only a pool that allows new allocations grows past that.
struct FloatingHintDescriptor {
    std::string KeyType;
    SortingOrders SortingOrder = SortingOrders::HUD;
    int PoolCount = 10;
    int PoolReleaseCount = 4;
    Handle<FloatingHint> Template;
    FloatingAnimateModes Mode = FloatingAnimateModes::Animator;
    bool NewAllocationsAllowed = false;
};

/// The same for a pool registered by code, which is given its key when registered.
template <class T>
struct TypedFloatingHintDescriptor {
    SortingOrders SortingOrder = SortingOrders::HUD;
    int PoolCount = 10;
    int PoolReleaseCount = 4;
    Handle<T> Template;
    FloatingAnimateModes Mode = FloatingAnimateModes::Animator;
    bool NewAllocationsAllowed = false;

    FloatingHintDescriptor SpawnFrom(std::string key) const {
        return {std::move(key), SortingOrder,         PoolCount, PoolReleaseCount, Handle<FloatingHint>(Template.Get()),
                Mode,           NewAllocationsAllowed};
    }
};

}  // namespace Mitosa::Tools
