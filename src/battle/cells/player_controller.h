// The view of a player's cell, with its nickname and mass.
#pragma once

#include <functional>
#include <string>

#include "battle/cells/deformable_controller.h"
#include "model/battle/cell.h"

namespace Mitosa::Battle {

class PlayerController : public DeformableController, public Model::IPlayerCell {
public:
    /// The board's destroy callback; cleared at each `Init`.
    std::function<void(PlayerController&)> OnDestroyed;

    void Init(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings);
    void SetMass(int newMass);
    void SetNick(const std::string& nick);
    void HideNick(bool hide);
    void HideMass(bool hide);
    void UpdateSortingOrder() override;

    std::int32_t Mass() const override { return BaseController::Mass(); }
    Vector3 WorldPosition() const override;

protected:
    void InvokeDestroyCallback() override;

    REFLECT_CLASS(PlayerController, (DeformableController), (), (), ())
};

}  // namespace Mitosa::Battle
