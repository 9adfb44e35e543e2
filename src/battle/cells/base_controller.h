// The view of a server-driven board object: a player cell or a virus.
#pragma once

#include <memory>

#include "battle/cells/cell_types.h"
#include "battle/cells/movement_predictor.h"
#include "engine/scene/component.h"
#include "model/battle/cell.h"
#include "model/battle/cell_record.h"

namespace Mitosa::Battle {

/// Pooled; `Init` of a kind binds it to a record, the destroy callback hands it back. Each physics step steers the
/// body toward where the server is believed to have the cell, each frame eases the shown radius, and a removal
/// plays a short shrink (or ends at once while off screen).
class BaseController : public Component, public Model::ICell, public ITickable, public IFixedTickable {
public:
    static constexpr float POS_CORRECTION_MAX = 1.0f;
    static constexpr float POS_CORRECTION_MIN = 3.0f;
    static constexpr float ANIMATION_TIME = 0.4f;
    static constexpr float GRAPHICS_SCALE_CORRECTION = 1.03f;

    /// None once the view is destroyed.
    const std::shared_ptr<Model::CellRecord>& Record() const;
    CellStateEnum State() const;

    std::int32_t ObjectId() const override;
    std::int32_t OwnerId() const;
    std::int32_t Mass() const;
    float Radius() const override;
    float RadiusSqr() const;
    Vector3 ViewPosition() const override;
    void SetViewPosition(Vector3 position);
    /// The view's renderer is seen by a camera.
    bool IsVisible() const override;

    void FeedPing(float ping);
    void FeedInput(const InputData& input);

    virtual void UpdateSortingOrder();
    void Tick(float dt) override;
    void FixedTick(float dt) override;
    void DestroyAnimated() override;
    void DestroyImmediate() override;

protected:
    void InitBase(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings);
    /// Hands the view to its owner's destroy callback.
    virtual void InvokeDestroyCallback() = 0;

    REFLECT_CLASS(BaseController, (Component), (), (), ())

private:
    std::shared_ptr<Model::CellRecord> _record;
    CellStateEnum _state = CellStateEnum::Destroyed;
};

}  // namespace Mitosa::Battle
