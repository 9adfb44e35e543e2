/*
 * Sends bursts of particles from a source point to a registered target. `Play` takes a system from
 * the pool of its key, emits and adds a flow; `Tick` pulls each flow's particles towards the
 * target and returns the system to its pool when the flow's time is up. Systems, pools and targets
 * share the same string keys. Deactivation drops flows, pools and their root but keeps the
 * registered systems, from which the next activation builds new pools.
 */
#include "ui/particles/ui_particle_flow_node.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/scene/settings_assets.h"
#include "engine/scene/template_loader.h"
#include "engine/scene/world.h"
#include "foundation/util/action_extensions.h"
#include "model/config/game_config.h"
#include "model/config/movement_curve_asset.h"

namespace Mitosa::UI {
namespace {

/// Pools keep a fifth of their first size idle, and never fewer than this.
constexpr int kMinPoolReserve = 2;
constexpr int kPoolReserveDivisor = 5;
/// Particles start a little in front of the canvases' plane.
constexpr float kSourceDepth = 1.0f;

SceneObject& MakeObject(const char* name) {
    return World::Current().Add(std::make_unique<SceneObject>(name));
}

}  // namespace

UIParticleFlowNode::UIParticleFlowNode() = default;

UIParticleFlowNode::~UIParticleFlowNode() = default;

void UIParticleFlowNode::OnConstruct() {
    RegisterInParent(this);
}

Task<> UIParticleFlowNode::OnActivate() {
    // The root comes first: `RegisterSystem` makes a pool at once only when there is one.
    _root = &MakeObject("Particles");
    RegisterConfiguredSystems();
    // Kinds registered before an earlier shutdown get their pools back.
    for (const auto& [key, data] : _particleSystems) {
        if (!_particlePools.contains(key)) CreatePool(data);
    }
    co_return;
}

void UIParticleFlowNode::RegisterConfiguredSystems() {
    const Model::ParticleDatabase& database = Model::GameConfigSingleton::Instance().Particles;
    for (const auto& [key, entry] : database.GetAll()) {
        // A kind that was registered by code, or in an earlier activation, keeps its data; the
        // configuration does not replace it.
        if (_particleSystems.contains(key)) continue;
        // The curve is checked before the template is made, so a bad entry leaves no object
        // behind.
        const auto* curve = SettingsAssets::Current().Load<Model::MovementCurveAsset>(entry.ManualMovementCurve);
        if (!curve) {
            Log::Error("Particles {}: no movement curve {}", key, entry.ManualMovementCurve);
            continue;
        }
        if (!_templates) {
            SceneObject& templates = MakeObject("ParticleTemplates");
            // The holder is switched off, so the templates under it are not active in the scene
            // and serve only to be copied.
            templates.SetActive(false);
            _templates = &templates;
        }
        SceneObject* made = TemplateLoader::Current().Instantiate(entry.Template, _templates.Get());
        if (!made) continue;
        ParticleSystem* system = made->GetComponent<ParticleSystem>();
        if (!system) {
            Log::Error("Particles {}: template {} has no particle system", key, entry.Template);
            // A template without a particle system is of no use to a pool, so its copy is removed
            // again.
            World::Current().Destroy(*made);
            continue;
        }
        RegisterSystem({key, system, curve->Curve, entry.PoolSize});
    }
}

void UIParticleFlowNode::RegisterSystem(Model::ParticleSystemData data) {
    // The first registration of a key wins; later ones are ignored without a message.
    if (_particleSystems.contains(data.Key)) return;
    // The map's pair builds its key before its value, so the key is copied before the data is
    // moved from.
    const auto& stored = _particleSystems.emplace(data.Key, std::move(data)).first->second;
    // Before activation there is no root to pool under; activation makes the pool then.
    if (_root) CreatePool(stored);
}

void UIParticleFlowNode::CreatePool(const Model::ParticleSystemData& data) {
    if (!data.Template) {
        Log::Error("Particles {}: the template is gone", data.Key);
        return;
    }
    auto settings = std::make_shared<Core::PoolSettings<ParticleSystem>>();
    settings->Template = data.Template;
    settings->RootTransform = _root;
    settings->InitialSize = data.PoolSize;
    // Whole division: a size of 20 keeps 4, while 8 gives 1 and is raised to the floor of 2.
    const int reserve = data.PoolSize / kPoolReserveDivisor;
    settings->MinimalSize = reserve > kMinPoolReserve ? reserve : kMinPoolReserve;
    _particlePools[data.Key] = _poolNode->CreatePool(std::move(settings));
}

void UIParticleFlowNode::RegisterTarget(const std::string& key, Handle<SceneObject> target) {
    if (!target) return;
    std::vector<Handle<SceneObject>>& targets = _particleTargets[key];
    // Registering a known target again changes nothing, not even its place, and so does not make
    // it the preferred one.
    const bool known = std::ranges::any_of(targets, [&](const auto& entry) { return entry.Get() == target.Get(); });
    if (!known) targets.push_back(std::move(target));
}

void UIParticleFlowNode::UnregisterTarget(const std::string& key, Handle<SceneObject> target) {
    const auto found = _particleTargets.find(key);
    if (found == _particleTargets.end()) return;
    // Entries whose object has been destroyed are cleared out on the same pass.
    std::erase_if(found->second, [&](const auto& entry) { return !entry || entry.Get() == target.Get(); });
}

// Searches from the newest registration back, so the last registered living target receives the
// particles.
SceneObject* UIParticleFlowNode::TryGetTarget(const std::string& key) const {
    const auto found = _particleTargets.find(key);
    if (found == _particleTargets.end()) return nullptr;
    // A target destroyed without unregistering counts as absent, and the one before it serves.
    for (auto entry = found->second.rbegin(); entry != found->second.rend(); ++entry) {
        if (SceneObject* target = entry->Get()) return target;
    }
    return nullptr;
}

// Gives null for a key without a pool. A pool that still holds instances can serve even after its
// template is gone.
ParticleSystem* UIParticleFlowNode::GetParticle(const std::string& key) {
    const auto found = _particlePools.find(key);
    if (found == _particlePools.end()) return nullptr;
    // An empty pool copies its template, which someone else may have destroyed.
    const auto system = _particleSystems.find(key);
    if (found->second->CurrentSize() == 0 && (system == _particleSystems.end() || !system->second.Template)) {
        return nullptr;
    }
    return found->second->Get(true);
}

void UIParticleFlowNode::Return(const std::string& key, ParticleSystem& system) {
    const auto found = _particlePools.find(key);
    // A pool that has been released meanwhile is simply passed over.
    if (found != _particlePools.end()) found->second->Return(&system);
}

// Goes through the screen: the battle camera gives the point's place there, and the UI camera
// turns that into its own world. The depth is kept as it was. Without both cameras the point comes
// back unchanged.
Vector3 UIParticleFlowNode::ConvertWorldSpaceToUiSpace(Vector3 world) const {
    const SceneObject* battleObject = _cameras->BattleCamera.Get();
    const SceneObject* uiObject = _cameras->UICamera.Get();
    const Camera* battle = battleObject ? battleObject->GetComponent<Camera>() : nullptr;
    const Camera* ui = uiObject ? uiObject->GetComponent<Camera>() : nullptr;
    if (!battle || !ui) return world;
    return Vector3(ui->ScreenToWorld(battle->WorldToScreen(world)), world.z);
}

void UIParticleFlowNode::Play(ParticleEmitData data) {
    SceneObject* target = TryGetTarget(data.Key);
    if (!target) {
        Log::Error("No Target for {}", data.Key);
        // The callback runs on failure too, at once and inside this call, so a caller waiting on
        // it is not left hanging.
        if (data.OnComplete) data.OnComplete();
        return;
    }
    ParticleSystem* system = GetParticle(data.Key);
    if (!system) {
        Log::Error("No ParticleSystem for {}", data.Key);
        if (data.OnComplete) data.OnComplete();
        return;
    }
    const Vector3 source = data.Space == SourceSpaceEnum::UI ? data.Source : ConvertWorldSpaceToUiSpace(data.Source);
    // The system is moved before it emits, so the burst starts from the source. The source's own
    // depth is dropped for the fixed one.
    system->Owner().SetWorldPosition({source.x, source.y, kSourceDepth});

    // At least one particle is asked for, even where the system's limit is 0. A request for 50 on
    // a system limited to 30 gives no more than 30.
    const int count = data.ParticleCount <= 0
                          ? 1
                          : std::max(1, std::min({data.ParticleCount, system->MaxParticles, kMaxParticlesPerFlow}));
    ParticleFlowComponent flow;
    flow.Key = data.Key;
    flow.Particles.resize(static_cast<std::size_t>(count));
    system->Emit(count);
    // Fewer particles may come back than were asked for; only the first `read` entries are valid.
    const int read = system->GetParticles(flow.Particles);
    float duration = _defaultMaxLifeTime;
    // The flow lasts as long as its longest-lived particle, and no shorter than the default, so
    // the system is not pooled while particles still fly.
    for (int i = 0; i < read; ++i)
        duration = std::max(duration, flow.Particles[static_cast<std::size_t>(i)].StartLifetime);
    flow.RemainingTime = duration;
    flow.ParticleSystem = system;
    // The target is settled here: one registered later under the same key does not redirect this
    // flow.
    flow.Target = target;
    flow.OnComplete = std::move(data.OnComplete);
    _particleFlows.push_back(std::move(flow));
}

void UIParticleFlowNode::Tick(float /*deltaTime*/, float unscaledDeltaTime) {
    // Unscaled time keeps flows moving when game time is slowed or stopped, and the upper bound
    // keeps a long frame from throwing them ahead. `Steer` may divide by this step, so the lower
    // bound has to stay above zero.
    MoveFlows(std::clamp(unscaledDeltaTime, kMinStep, kMaxStep));
}

void UIParticleFlowNode::MoveFlows(float deltaTime) {
    // Ended at the start of the pass: a flow whose time runs out below still gets that step and is
    // removed in the next frame.
    EndFinishedFlows();
    // A callback may play new flows, which grow the list: those start moving in the next frame, and every flow is
    // looked up again by its place after a call.
    const std::size_t running = _particleFlows.size();
    for (std::size_t i = 0; i < running && i < _particleFlows.size(); ++i) {
        ParticleFlowComponent& flow = _particleFlows[i];
        const auto system = _particleSystems.find(flow.Key);
        flow.RemainingTime -= deltaTime;
        const bool young =
            system != _particleSystems.end() && Steer(flow, system->second.ManualMovementCurve, deltaTime);
        if (young && flow.OnComplete) {
            // The callback is taken out of the flow before it runs, so it runs once, and stays
            // valid even if the call makes the list move its flows.
            std::function<void()> complete = std::exchange(flow.OnComplete, nullptr);
            Tools::ActionExtensions::TryCatchCall(complete);
        }
    }
}

void UIParticleFlowNode::EndFinishedFlows() {
    // Walks backwards so that erasing leaves the flows still to be visited in place. The index is
    // checked again because a callback may have shortened the list.
    for (std::size_t i = _particleFlows.size(); i-- > 0;) {
        if (i >= _particleFlows.size() || _particleFlows[i].RemainingTime > 0) continue;
        // Moved out and erased before the callback runs, which may itself add flows.
        ParticleFlowComponent ended = std::move(_particleFlows[i]);
        _particleFlows.erase(_particleFlows.begin() + static_cast<std::ptrdiff_t>(i));
        if (ParticleSystem* system = ended.ParticleSystem.Get()) {
            system->Owner().SetActive(false);
            Return(ended.Key, *system);
        }
        // Already empty if `MoveFlows` has run this flow's callback.
        Tools::ActionExtensions::TryCatchCall(ended.OnComplete);
    }
}

// Moves each particle by a share of the way still left: the curve's value times the step over the
// remaining life. With a curve of 1 and a step of 0.1, a life of 0.5 gives 0.2 of the way, and
// next 0.4 gives 0.25 of the remaining 0.8, again 0.2: an even flight. Gives false when the system
// is gone; the flow then just runs out its time.
bool UIParticleFlowNode::Steer(ParticleFlowComponent& flow, const AnimationCurve& curve, float deltaTime) {
    ParticleSystem* system = flow.ParticleSystem.Get();
    if (!system) return false;
    const int read = system->GetParticles(flow.Particles);
    const SceneObject* target = flow.Target.Get();
    bool young = false;
    for (int i = 0; i < read; ++i) {
        Particle& particle = flow.Particles[static_cast<std::size_t>(i)];
        // Age runs from 0 at birth to 1 at the end: a life of 2 with 0.5 left gives 0.75. A
        // particle without a lifetime counts as fully aged, which avoids dividing by zero.
        const float age = particle.StartLifetime > 0
                              ? std::clamp(1.0f - particle.RemainingLifetime / particle.StartLifetime, 0.0f, 1.0f)
                              : 1.0f;
        // With the pull at 1, a particle in its last step lands on the target.
        const float pull = curve.Evaluate(age)[0] * deltaTime / std::max(particle.RemainingLifetime, deltaTime);
        // A target gone mid-flight leaves the particles to fly on by themselves.
        if (target) particle.Position += (target->WorldPosition() - particle.Position) * pull;
        young = young || age < kCompletionAge;
    }
    // Only the entries just read are written back; the rest of the buffer may hold particles from
    // earlier frames.
    system->SetParticles(std::span<const Particle>(flow.Particles.data(), static_cast<std::size_t>(read)));
    return young;
}

void UIParticleFlowNode::OnAfterDeactivate() {
    ReleaseFlows();
}

void UIParticleFlowNode::OnDispose() {
    ReleaseFlows();
    // The templates go after the pools that copy from them.
    if (SceneObject* templates = _templates.Get()) World::Current().Destroy(*templates);
    _templates = nullptr;
}

// Cuts every flow short without calling its callback. Systems in flight are destroyed here instead
// of being returned, since their pools end next. A second call finds empty lists and no root, so
// dispose may follow deactivation.
void UIParticleFlowNode::ReleaseFlows() {
    for (ParticleFlowComponent& flow : _particleFlows) {
        if (ParticleSystem* system = flow.ParticleSystem.Get()) World::Current().Destroy(system->Owner());
    }
    for (auto& [key, pool] : _particlePools) pool->Dispose();
    _particleFlows.clear();
    _particlePools.clear();
    if (SceneObject* root = _root.Get()) World::Current().Destroy(*root);
    _root = nullptr;
}

}  // namespace Mitosa::UI
