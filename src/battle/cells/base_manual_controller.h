// The view of an object that the server never moves after its spawn: ejected mass.
#pragma once

#include <memory>

#include "battle/cells/cell_types.h"
#include "engine/scene/component.h"
#include "foundation/rx/composite_disposable.h"
#include "model/battle/cell.h"
#include "model/battle/cell_record.h"

namespace Mitosa::Battle {

/// Glides along its spawn push, slowing to a stop in a second, stays inside the board and shrinks when removed.
/// Heavier mass lies a little nearer, so it is drawn over lighter mass.
class BaseManualController : public Component, public Model::ICell, public ITickable, public IFixedTickable {
public:
    static constexpr float AnimationTime = 0.3f;
    static constexpr float InertiaSlowDownTime = 1.0f;
    static constexpr float GraphicsScaleCorrection = 1.03f;

    BaseManualController() = default;
    BaseManualController(const BaseManualController& other);

    virtual void Init(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings);
    const std::shared_ptr<Model::CellRecord>& Record() const { return _record; }
    CellStateEnum State() const { return _state; }

    std::int32_t ObjectId() const override;
    float Radius() const override;
    Vector3 ViewPosition() const override;
    void SetViewPosition(Vector3 position);
    void SetRadius(float newRadius);
    Vector2 Inertia() const { return _inertia; }
    Vector2 InitialInertia() const { return _inertiaInitial; }
    bool Stopped() const { return _stopped; }

    void Tick(float dt) override;
    void FixedTick(float dt) override;
    void DestroyAnimated() override;
    void DestroyImmediate() override;

protected:
    virtual void InvokeDestroyCallback() = 0;

    REFLECT_CLASS(BaseManualController, (Component), (), (), ())

private:
    void SlowDown(float dt);
    void LimitWithField();

    std::shared_ptr<Model::CellRecord> _record;
    float _inertiaTickedTime = 0;
    Vector2 _inertia{0.0f};
    Vector2 _inertiaInitial{0.0f};
    Vector3 _targetScale{0.0f};
    float _destroyStartingScale = 0;
    float _animationTime = 0;
    CellStateEnum _state = CellStateEnum::Destroyed;
    bool _stopped = false;
    Rx::CompositeDisposable _disposables;
    float _roomSize = 0;
};

}  // namespace Mitosa::Battle
