// The small interfaces of the node tree: states, ticks and the updater marker.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"
#include "engine/base/reflection.h"

namespace Mitosa::Core {

enum class NodeStateEnum : std::int32_t { Created = 0, Constructed = 1, Active = 2, Inactive = 3 };
REFLECT_ENUM(NodeStateEnum, Created, Constructed, Active, Inactive)

/// Ticked once per frame with the scaled and unscaled frame time in seconds.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void Tick(float deltaTime, float unscaledDeltaTime) = 0;
    REFLECT_INTERFACE(IUpdatable)
};

/// Ticked once per fixed step with the scaled and unscaled step in seconds.
class IFixedUpdatable {
public:
    virtual ~IFixedUpdatable() = default;
    virtual void FixedTick(float fixedDeltaTime, float unscaledFixedDeltaTime) = 0;
    REFLECT_INTERFACE(IFixedUpdatable)
};

/// Marks the object that drives the ticks of a tree; the root registers itself under it.
class IUpdater {
public:
    virtual ~IUpdater() = default;
    REFLECT_INTERFACE(IUpdater)
};

}  // namespace Mitosa::Core
