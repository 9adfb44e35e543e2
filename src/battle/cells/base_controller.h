// The view of a server-driven board object: a player cell or a virus.
#pragma once

#include <memory>
#include <vector>

#include "battle/cells/cell_renderer.h"
#include "battle/cells/cell_types.h"
#include "battle/cells/movement_predictor.h"
#include "battle/cells/sorting_order_target.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "foundation/rx/composite_disposable.h"
#include "foundation/rx/reactive_property.h"
#include "model/battle/cell.h"
#include "model/battle/cell_record.h"

namespace Mitosa::Battle {

/// Pooled; `Init` of a kind binds it to a record, the destroy callback hands it back. Each physics step steers the
/// body toward where the server is believed to have the cell, each frame eases the shown radius, and a removal
/// plays a short shrink (or ends at once while off screen). Every read of the record checks that one is attached:
/// the view can lose it inside its own tick, when its destroy callback returns it to the pool.
class BaseController : public Component, public Model::ICell, public ITickable, public IFixedTickable {
public:
    /// The strongest correction, as the smallest latency (the names are the other way round).
    static constexpr float POS_CORRECTION_MAX = 1.0f;
    /// The weakest correction, as the largest latency.
    static constexpr float POS_CORRECTION_MIN = 3.0f;
    static constexpr float ANIMATION_TIME = 0.4f;
    static constexpr float GRAPHICS_SCALE_CORRECTION = 1.03f;

    BaseController() = default;
    BaseController(const BaseController& other);

    /// None once the view is destroyed.
    const std::shared_ptr<Model::CellRecord>& Record() const { return _record; }
    CellStateEnum State() const { return _state; }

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
    void SetServerPosition(const Model::CellRecord::MovementData& movement);

    virtual void UpdateSortingOrder();
    void Tick(float dt) override;
    void FixedTick(float dt) override;
    void DestroyAnimated() override;
    void DestroyImmediate() override;

    MovementPredictor Predictor;

    float ViewRadius() const { return _viewRadius; }
    float CorrectionLatency() const { return _correctionLatency; }
    Vector2 ViewVelocity() const { return _viewVelocity; }
    Renderer* GetRenderer() const { return _renderer.Get(); }
    CellRenderer* GetCellRenderer() const { return _cellRenderer.Get(); }
    /// The skin's pattern over the body; null, or on an inactive object, for a skin of one layer.
    CellRenderer* GetOverlay() const { return _overlay.Get(); }
    RigidBody* Body() const { return _rigidBody.Get(); }
    /// The parts that follow the shown size and depth, found below the view when it is first used.
    const std::vector<Handle<SortingOrderTarget>>& SortingOrderTargets() const { return _sortingOrderTargets; }

protected:
    void InitBase(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings);
    /// Hands the view to its owner's destroy callback.
    virtual void InvokeDestroyCallback() = 0;

    /// The view's subscriptions; cleared when the view is destroyed, released with the component.
    Rx::CompositeDisposable Disposables;

    REFLECT_CLASS(BaseController, (Component), (), (), (_rigidBody, _renderer, _cellRenderer, _overlay))

private:
    void ApplyScale(float radius);
    void PlaceSortingTargets(float order);
    void EaseRadius(float dt);
    void FindSortingTargets();
    void ApplySkin(const Model::ISkinData& skin);
    /// Keeps a cell of radius `radius` inside the board: the outward part of the velocity stops at an edge.
    void LimitWithField(Vector2& position, Vector2& velocity, float radius) const;

    Handle<RigidBody> _rigidBody;
    Handle<Renderer> _renderer;
    Handle<CellRenderer> _cellRenderer;
    /// The pattern drawn over the body by skins that have one; hidden for the others.
    Handle<CellRenderer> _overlay;
    std::vector<Handle<SortingOrderTarget>> _sortingOrderTargets;
    bool _targetsFound = false;

    std::shared_ptr<Model::CellRecord> _record;
    Rx::ReactiveProperty<float> _sortingOrder{0.0f};
    float _correctionLatency = POS_CORRECTION_MAX;
    Vector2 _viewVelocity{0.0f};
    float _viewRadius = 0;
    CellStateEnum _state = CellStateEnum::Destroyed;
    bool _lerpingScale = false;
    float _destroyStartScale = 0;
    float _destroyAnimationTime = 0;
    float _roomSize = 0;
};

}  // namespace Mitosa::Battle
