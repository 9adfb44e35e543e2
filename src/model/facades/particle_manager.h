// Reward particles that fly from where something was earned to where it is counted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/base/reflection.h"

namespace Mitosa::Model {

enum class SourceSpaceEnum : std::int32_t { World = 0, UI = 1 };
REFLECT_ENUM(SourceSpaceEnum, World, UI)

struct ParticleEmitData {
    /// The particle system and its target are registered under this key ("Gold" for coins).
    std::string Key;
    SourceSpaceEnum Space = SourceSpaceEnum::World;
    Vector3 Source{0.0f, 0.0f, 0.0f};
    /// Capped by the system's maximum, at least 1 and at most 50.
    std::int32_t ParticleCount = 1;
    /// Called once: when the flow ends, or at once when there is nothing to fly.
    std::function<void()> OnComplete;
};

class IParticleManager {
public:
    virtual ~IParticleManager() = default;
    virtual void Play(ParticleEmitData data) = 0;
    REFLECT_INTERFACE(IParticleManager)
};

}  // namespace Mitosa::Model
