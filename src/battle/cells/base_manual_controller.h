// The view of an object that the server never moves after its spawn: ejected mass.
#pragma once

#include <memory>

#include "battle/cells/cell_types.h"
#include "engine/scene/component.h"
#include "model/battle/cell.h"
#include "model/battle/cell_record.h"

namespace Mitosa::Battle {

/// Glides along its spawn push, slowing to a stop in a second, stays inside the board and shrinks when removed.
class BaseManualController : public Component, public Model::ICell, public ITickable, public IFixedTickable {
public:
    static constexpr float AnimationTime = 0.3f;
    static constexpr float InertiaSlowDownTime = 1.0f;
    static constexpr float GraphicsScaleCorrection = 1.03f;

    virtual void Init(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings);
    const std::shared_ptr<Model::CellRecord>& Record() const;
    CellStateEnum State() const;

    std::int32_t ObjectId() const override;
    float Radius() const override;
    Vector3 ViewPosition() const override;
    void SetViewPosition(Vector3 position);

    void Tick(float dt) override;
    void FixedTick(float dt) override;
    void DestroyAnimated() override;
    void DestroyImmediate() override;

protected:
    virtual void InvokeDestroyCallback() = 0;

    REFLECT_CLASS(BaseManualController, (Component), (), (), ())

private:
    std::shared_ptr<Model::CellRecord> _record;
    CellStateEnum _state = CellStateEnum::Destroyed;
};

}  // namespace Mitosa::Battle
