// Reward particles that fly from where something was earned to where it is counted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/base/reflection.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/animator/animation_curve.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Model {

enum class SourceSpaceEnum : std::int32_t { World = 0, UI = 1 };
REFLECT_ENUM(SourceSpaceEnum, World, UI)

struct ParticleEmitData {
    /// The particle system and its target are registered under this key ("Gold" for coins).
    std::string Key;
    /// `World`: a point of the battle world; `UI`: a point already in the UI's world.
    SourceSpaceEnum Space = SourceSpaceEnum::World;
    Vector3 Source{0.0f, 0.0f, 0.0f};
    /// Capped by the system's maximum, at least 1 and at most 50.
    std::int32_t ParticleCount = 1;
    /// Called once: early in the flight, when the flow ends, or at once when there is nothing to fly.
    std::function<void()> OnComplete;
};

/// A kind of particle flow: the system its flows are copied from and how they are steered.
struct ParticleSystemData {
    std::string Key;
    /// The system that the key's pool copies; it must outlive the registration.
    Handle<ParticleSystem> Template;
    /// Over a particle's normalised age 0..1: how strongly it is pulled toward the target (1 lands it in the step).
    AnimationCurve ManualMovementCurve{1};
    std::int32_t PoolSize = 0;
};

/// Pools particle systems per key, keeps the rectangles that each key's particles fly to, and plays flows.
class IParticleManager {
public:
    virtual ~IParticleManager() = default;
    /// A key that is registered already keeps its first system.
    virtual void RegisterSystem(ParticleSystemData data) = 0;
    /// The last target registered under a key is the one flows fly to.
    virtual void RegisterTarget(const std::string& key, Handle<SceneObject> target) = 0;
    /// Also forgets every target of the key that no longer exists.
    virtual void UnregisterTarget(const std::string& key, Handle<SceneObject> target) = 0;
    virtual void Play(ParticleEmitData data) = 0;
    REFLECT_INTERFACE(IParticleManager)
};

}  // namespace Mitosa::Model
