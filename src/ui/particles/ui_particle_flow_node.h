// Reward particles flying from where something was earned to the counter that shows it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/pool.h"
#include "core/app/pool_node.h"
#include "core/nodes/facade_node.h"
#include "model/facades/particle_manager.h"
#include "model/room/camera_models.h"

namespace Mitosa::UI {

/// One running flow: a pooled system whose particles are steered toward a target until `RemainingTime` runs out.
struct ParticleFlowComponent {
    std::string Key;
    float RemainingTime = 0;
    Handle<ParticleSystem> ParticleSystem;
    /// One slot per emitted particle, reused every frame.
    std::vector<Particle> Particles;
    /// Kept for the whole flight, even when the target is unregistered meanwhile.
    Handle<SceneObject> Target;
    std::function<void()> OnComplete;
};

/// Offers `IParticleManager`. At activation it registers every kind of the configuration's particle table; each
/// kind has a pool of systems under the scene object "Particles". A flow's completion callback runs exactly once:
/// in the first frame in which one of its particles is still young (so in practice the frame after `Play`), or
/// when the flow ends. With no target or no system for the key it logs an error and completes at once, so that
/// what waits on the callback (a coin balance) is never lost.
class UIParticleFlowNode final : public Core::FacadeNode<Model::IParticleManager>, public Model::IParticleManager {
public:
    using ParticleEmitData = Model::ParticleEmitData;
    using SourceSpaceEnum = Model::SourceSpaceEnum;

    /// The shortest flow, whatever its particles' lifetimes.
    static constexpr float kDefaultMaxLifeTime = 0.1f;
    static constexpr int kMaxParticlesPerFlow = 50;
    /// The frame time that steers the flows is held between these.
    static constexpr float kMinStep = 0.01f;
    static constexpr float kMaxStep = 0.05f;
    /// A flow completes as soon as one of its particles is younger than this share of its life.
    static constexpr float kCompletionAge = 0.1f;

    UIParticleFlowNode();
    ~UIParticleFlowNode() override;

    void RegisterSystem(Model::ParticleSystemData data) override;
    void RegisterTarget(const std::string& key, Handle<SceneObject> target) override;
    void UnregisterTarget(const std::string& key, Handle<SceneObject> target) override;
    void Play(ParticleEmitData data) override;

    void Tick(float deltaTime, float unscaledDeltaTime) override;

    const std::vector<ParticleFlowComponent>& Flows() const { return _particleFlows; }
    SceneObject* Root() const { return _root.Get(); }

protected:
    void OnConstruct() override;
    Task<> OnActivate() override;
    void OnAfterDeactivate() override;
    void OnDispose() override;

private:
    using SystemPool = Core::Pool<ParticleSystem>;

    void RegisterConfiguredSystems();
    void CreatePool(const Model::ParticleSystemData& data);
    SceneObject* TryGetTarget(const std::string& key) const;
    ParticleSystem* GetParticle(const std::string& key);
    void Return(const std::string& key, ParticleSystem& system);
    Vector3 ConvertWorldSpaceToUiSpace(Vector3 world) const;
    void MoveFlows(float deltaTime);
    void EndFinishedFlows();
    /// Steers the flow's particles; true when one of them is still young.
    bool Steer(ParticleFlowComponent& flow, const AnimationCurve& curve, float deltaTime);
    void ReleaseFlows();

    Injected<Model::CameraModel> _cameras;
    Injected<Core::IPoolNode> _poolNode;

    std::map<std::string, std::unique_ptr<SystemPool>, std::less<>> _particlePools;
    std::map<std::string, Model::ParticleSystemData, std::less<>> _particleSystems;
    std::map<std::string, std::vector<Handle<SceneObject>>, std::less<>> _particleTargets;
    std::vector<ParticleFlowComponent> _particleFlows;
    float _defaultMaxLifeTime = kDefaultMaxLifeTime;
    Handle<SceneObject> _root;
    /// The systems read from the configuration, switched off; they live as long as the node, as the
    /// registrations that copy them do.
    Handle<SceneObject> _templates;

    REFLECT_INJECTABLE(UIParticleFlowNode, (Core::FacadeNode<Model::IParticleManager>, Model::IParticleManager), (), (),
                       (_cameras, _poolNode))
};

}  // namespace Mitosa::UI
