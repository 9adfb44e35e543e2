// A stand-in for the reward-particle node until it is built: it offers its facade and flies nothing.
// It defines a member out of line, so that linking the real class beside it fails loudly.
#pragma once

#include "core/nodes/facade_node.h"
#include "model/facades/particle_manager.h"

namespace Mitosa::UI {

/// Every flow completes at once.
class UIParticleFlowNode final : public Core::FacadeNode<Model::IParticleManager>, public Model::IParticleManager {
public:
    void Play(Model::ParticleEmitData data) override;

protected:
    void OnConstruct() override;

    REFLECT_INJECTABLE(UIParticleFlowNode, (Core::FacadeNode<Model::IParticleManager>, Model::IParticleManager), (), (),
                       ())
};

}  // namespace Mitosa::UI
