// A server-driven view whose outline wobbles and flattens where it presses on a neighbour or the border.
#pragma once

#include "battle/cells/base_controller.h"

namespace Mitosa::Battle {

class DeformableController : public BaseController {
public:
    /// Forgets `other` as a neighbour; the board calls it when a player cell or a virus leaves.
    void RemoveNeighbour(const DeformableController& other);

    void Tick(float dt) override;
    void FixedTick(float dt) override;
    void DestroyImmediate() override;

protected:
    void InitDeformable(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings);

    REFLECT_CLASS(DeformableController, (BaseController), (), (), ())
};

}  // namespace Mitosa::Battle
