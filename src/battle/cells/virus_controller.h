// The view of a virus.
#pragma once

#include <functional>

#include "battle/cells/deformable_controller.h"

namespace Mitosa::Battle {

/// Grows in from nothing when it appears; its picture comes from its template, since a virus has no skin. Not
/// final: the scene reads a component's hooks through a class derived from it.
class VirusController : public DeformableController {
public:
    /// The board's destroy callback; cleared at each `Init`.
    std::function<void(VirusController&)> OnDestroyed;

    VirusController() = default;
    VirusController(const VirusController& other) : DeformableController(other) {}

    void Init(std::shared_ptr<Model::CellRecord> record, CellSettings settings);

protected:
    void InvokeDestroyCallback() override;

    REFLECT_CLASS(VirusController, (DeformableController), (), (), ())
};

}  // namespace Mitosa::Battle
