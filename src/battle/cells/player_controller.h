// The view of a player's cell, with its nickname and mass.
#pragma once

#include <functional>
#include <string>

#include "battle/cells/deformable_controller.h"
#include "engine/render/text/text_renderer.h"
#include "foundation/rx/reactive_property.h"
#include "model/battle/cell.h"

namespace Mitosa::Battle {

/// The name shows while the cell has an owner and is large enough on screen; the mass only where the board allows
/// it (own cells, or the boost that shows others' masses), under the same two conditions with a larger size. The
/// size tests are refreshed with the draw order, not every frame. Not final: the scene reads a component's hooks
/// through a class derived from it.
class PlayerController : public DeformableController, public Model::IPlayerCell {
public:
    /// The board's destroy callback; cleared at each `Init`.
    std::function<void(PlayerController&)> OnDestroyed;

    PlayerController() = default;
    PlayerController(const PlayerController& other);

    void Init(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings);
    void SetMass(int newMass);
    void SetNick(const std::string& nick);
    void HideNick(bool hide);
    void HideMass(bool hide);
    void UpdateSortingOrder() override;

    std::int32_t Mass() const override { return BaseController::Mass(); }
    Vector3 WorldPosition() const override;

    TextRenderer* GetNickText() const { return _nickText.Get(); }
    TextRenderer* GetMassText() const { return _massText.Get(); }

protected:
    void InvokeDestroyCallback() override;

    REFLECT_CLASS(PlayerController, (DeformableController), (), (), (_nickText, _massText))

private:
    static bool IsShown(const TextRenderer* label);

    Handle<TextRenderer> _nickText;
    Handle<TextRenderer> _massText;
    Rx::ReactiveProperty<bool> _massVisibleByCamera{true};
    Rx::ReactiveProperty<bool> _nickVisibleByCamera{true};
};

}  // namespace Mitosa::Battle
