/*
 * Moves a board piece by its starting push alone, with no predictor or rigid body. `Init` takes
 * the push from the record, `FixedTick` wears it down and holds the piece on the board, and `Tick`
 * adds it to the object's place. Once the push is spent, `_stopped` ends the motion work until the
 * next `Init`. Removal plays a shrink in `Tick`, or ends at once for a piece that is not visible.
 */
#include "battle/cells/base_manual_controller.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/scene/scene_object.h"
#include "foundation/easing/ease_functions.h"

namespace Mitosa::Battle {
namespace {

/// Mass lies just in front of the board's plane, heavier mass nearer by this much per unit of mass ...
constexpr float kBaseDepth = 0.01f;
constexpr float kDepthPerMass = 1.0f / 100000.0f;
/// ... with this much spread, so that equal pieces keep one order.
constexpr float kDepthJitter = 0.0001f;

}  // namespace

BaseManualController::BaseManualController(const BaseManualController& other)
    : Component(other), ICell(other), ITickable(other), IFixedTickable(other) {}

void BaseManualController::Init(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings) {
    _disposables.Clear();
    _record = std::move(record);
    _state = CellStateEnum::Normal;
    _roomSize = settings.RoomSize;
    _animationTime = 0;
    _record->Radius().Subscribe([this](float radius) { SetRadius(radius); }).AddTo(_disposables);
    _inertiaTickedTime = 0;
    const Vector2 inertia = _record->InitialInertia();
    _inertia = _inertiaInitial = std::isfinite(inertia.x) && std::isfinite(inertia.y) ? inertia : Vector2(0.0f);
    const float jitter = Services::Get<Random>().Range(0.0f, kDepthJitter * 0.999f);
    // Mass 100 lies at 0.009 less the jitter. The jitter can outweigh a difference of nearly ten
    // units of mass, so such near equals may lie in either order.
    const float depth = kBaseDepth - static_cast<float>(_record->Mass().Value()) * kDepthPerMass - jitter;
    const Vector2 at = _record->Position();
    const Vector3 start(std::isfinite(at.x) && std::isfinite(at.y) ? at : Vector2(0.0f), depth);
    _record->SetViewPosition(start);
    Owner().SetLocalPosition(start);
    // Cleared even without a push, so that the first `FixedTick` runs once and can bring the piece
    // inside the board.
    _stopped = false;
}

std::int32_t BaseManualController::ObjectId() const {
    return _record ? _record->ObjectId() : 0;
}

float BaseManualController::Radius() const {
    return _record ? _record->Radius().Value() : 0.0f;
}

Vector3 BaseManualController::ViewPosition() const {
    return _record ? _record->ViewPosition() : Vector3(0.0f);
}

void BaseManualController::SetViewPosition(Vector3 position) {
    if (_record) _record->SetViewPosition(position);
}

void BaseManualController::SetRadius(float newRadius) {
    Owner().SetLocalScale(Vector3(2.0f * newRadius * GraphicsScaleCorrection));
}

void BaseManualController::Tick(float dt) {
    if (_state == CellStateEnum::Normal) {
        if (_stopped || !_record) return;
        _record->SetViewPosition(Owner().LocalPosition());
        Owner().SetLocalPosition(Owner().LocalPosition() + Vector3(_inertia * dt, 0.0f));
    } else if (_state == CellStateEnum::Destroying) {
        _animationTime += dt;
        const float t = Clamp01(_animationTime / AnimationTime);
        const float scale = Tools::EaseFunctions::EaseOutSine(_destroyStartingScale, _targetScale.x, t);
        Owner().SetLocalScale(Vector3(scale));
        if (t >= 1.0f) DestroyImmediate();
    }
}

void BaseManualController::FixedTick(float dt) {
    if (_stopped || !_record) return;
    SlowDown(dt);
    // Decided before the edges are checked, so the step that ends the motion still keeps the piece
    // on the board.
    _stopped = _inertia.x == 0.0f && _inertia.y == 0.0f;
    LimitWithField();
}

void BaseManualController::SlowDown(float dt) {
    if (_inertiaInitial.x == 0.0f && _inertiaInitial.y == 0.0f) return;
    _inertiaTickedTime += dt;
    // Scaled from the starting push and not from the last value, so the fall is linear: half the
    // time leaves half the speed.
    _inertia = _inertiaInitial * (1.0f - Clamp01(_inertiaTickedTime / InertiaSlowDownTime));
    if (_inertiaTickedTime >= InertiaSlowDownTime) _inertia = _inertiaInitial = Vector2(0.0f);
}

void BaseManualController::LimitWithField() {
    const float half = _roomSize / 2.0f;
    const float radius = Radius();
    const float low = radius - half;
    const float high = half - radius;
    Vector3 position = _record->ViewPosition();
    bool clamped = false;
    for (int axis = 0; axis < 2; ++axis) {
        if (position[axis] < low) {
            position[axis] = low;
            clamped = true;
            // Both are cleared, or `SlowDown` would bring the outward push back from
            // `_inertiaInitial` on the next step.
            if (_inertia[axis] < 0.0f) _inertia[axis] = _inertiaInitial[axis] = 0.0f;
        }
        // Not an else: a piece wider than the board ends on its upper bound, as it always has.
        if (position[axis] > high) {
            // Size 10 and radius 8 give a lower bound of 3 and an upper one of -3: a piece at 0
            // goes to 3 above, then to -3 here.
            position[axis] = high;
            clamped = true;
            if (_inertia[axis] > 0.0f) _inertia[axis] = _inertiaInitial[axis] = 0.0f;
        }
    }
    if (!clamped) return;
    Owner().SetLocalPosition(position);
    _record->SetViewPosition(position);
}

void BaseManualController::DestroyAnimated() {
    // A piece already shrinking keeps its start scale and its time.
    if (_state != CellStateEnum::Normal) return;
    if (!IsVisible()) {
        DestroyImmediate();
        return;
    }
    _destroyStartingScale = Owner().LocalScale().x;
    _targetScale = Vector3(0.0f);
    _animationTime = 0;
    _state = CellStateEnum::Destroying;
}

void BaseManualController::DestroyImmediate() {
    if (_state == CellStateEnum::Destroyed) return;
    _state = CellStateEnum::Destroyed;
    _disposables.Clear();
    // Called while the record is still attached and the state already Destroyed, so a nested call
    // does nothing.
    InvokeDestroyCallback();
    _record.reset();
}

}  // namespace Mitosa::Battle
