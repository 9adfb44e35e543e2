/*
 * Publishes the node to its parent as the particle facade; Play runs a given completion callback
 * before it returns.
 */
#include "app/standins/particle_flow_standin.h"

#include "engine/base/log.h"

namespace Mitosa::UI {

void UIParticleFlowNode::OnConstruct() {
    RegisterInParent(this);
}

void UIParticleFlowNode::Play(Model::ParticleEmitData data) {
    if (data.OnComplete) CallGuarded(data.OnComplete);
}

}  // namespace Mitosa::UI
