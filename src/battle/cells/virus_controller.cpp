#include "battle/cells/virus_controller.h"

#include "engine/scene/scene_object.h"

namespace Mitosa::Battle {

void VirusController::Init(std::shared_ptr<Model::CellRecord> record, CellSettings settings) {
    InitDeformable(std::move(record), settings);
    OnDestroyed = nullptr;
    // The body is a sorting target, so the radius easing scales it back up from here.
    if (Renderer* renderer = GetRenderer()) renderer->Owner().SetLocalScale(Vector3(0.0f));
}

void VirusController::InvokeDestroyCallback() {
    if (OnDestroyed) OnDestroyed(*this);
}

}  // namespace Mitosa::Battle
