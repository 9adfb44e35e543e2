// The view of a virus.
#pragma once

#include <functional>

#include "battle/cells/deformable_controller.h"

namespace Mitosa::Battle {

class VirusController : public DeformableController {
public:
    /// The board's destroy callback; cleared at each `Init`.
    std::function<void(VirusController&)> OnDestroyed;

    void Init(std::shared_ptr<Model::CellRecord> record, CellSettings settings);

protected:
    void InvokeDestroyCallback() override;

    REFLECT_CLASS(VirusController, (DeformableController), (), (), ())
};

}  // namespace Mitosa::Battle
