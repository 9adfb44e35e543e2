/*
 * Drives a pooled view from its cell record. `InitBase` binds the record and subscribes to its
 * radius and movement; movement goes to the predictor, while a radius change only raises a flag
 * that the frame tick acts on. `FixedTick` turns the predictor's answer into a velocity for the
 * rigid body, and `Tick` eases the size and copies the object's place back to the record. `_state`
 * gates both: steering and easing run in Normal, the shrink in Destroying, and nothing in
 * Destroyed until the next `InitBase`.
 */
#include "battle/cells/base_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene_object.h"
#include "foundation/easing/ease_functions.h"

namespace Mitosa::Battle {
namespace {

constexpr float kSmallestScale = 0.01f;
/// The shown radius a cell that grows in starts from.
constexpr float kStartRadius = 0.01f;
/// A share of the gap the shown radius closes per second.
constexpr float kRadiusEaseRate = 5.0f;
// Easing by shares never quite arrives, so a gap below this is closed outright and the easing
// stops.
constexpr float kRadiusSettled = 1e-4f;
/// The view's own velocity turns toward the server's by at most this many units a second, per second.
constexpr float kViewAcceleration = 100.0f;
/// The view may drift from its prediction by this share of its radius before the correction strengthens.
constexpr float kTolerance = 0.2f;
constexpr float kLatencyRate = 4.0f;
/// From this radius up a drift is corrected at the plainest rate.
constexpr float kLargeRadius = 15.0f;
/// A step closes at most a third of the gap.
constexpr float kGapShare = 3.0f;
/// A cell this close to an edge counts as touching it.
constexpr float kEdgeSlack = 0.1f;
/// Radii below this are taken as this when a drift is weighed against the size: a cell of no mass corrects
/// strongly instead of dividing by zero.
constexpr float kSmallestRadius = 0.01f;
/// The spread of a body's depth, so that cells of equal size keep one order.
constexpr float kDepthJitter = 0.01f;

Vector2 XY(Vector3 v) {
    return {v.x, v.y};
}

/// A place from the wire that is not a finite number puts the cell in the middle of the board.
Vector2 Believable(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) ? v : Vector2(0.0f);
}

}  // namespace

// A copy takes the part handles but no record, subscriptions or found sorting targets. It starts
// as Destroyed and gathers its own targets on its first `InitBase`.
BaseController::BaseController(const BaseController& other)
    : Component(other),
      ICell(other),
      ITickable(other),
      IFixedTickable(other),
      _rigidBody(other._rigidBody),
      _renderer(other._renderer),
      _cellRenderer(other._cellRenderer),
      _overlay(other._overlay) {}

std::int32_t BaseController::ObjectId() const {
    return _record ? _record->ObjectId() : 0;
}

std::int32_t BaseController::OwnerId() const {
    return _record ? _record->OwnerId().Value() : -1;
}

std::int32_t BaseController::Mass() const {
    return _record ? _record->Mass().Value() : 0;
}

float BaseController::Radius() const {
    return _record ? _record->Radius().Value() : 0.0f;
}

float BaseController::RadiusSqr() const {
    return _record ? _record->RadiusSqr().Value() : 0.0f;
}

Vector3 BaseController::ViewPosition() const {
    return _record ? _record->ViewPosition() : Vector3(0.0f);
}

void BaseController::SetViewPosition(Vector3 position) {
    if (_record) _record->SetViewPosition(position);
}

bool BaseController::IsVisible() const {
    const Renderer* renderer = _renderer.Get();
    return renderer && renderer->IsVisible();
}

void BaseController::FeedPing(float ping) {
    Predictor.FeedPing(ping);
}

void BaseController::FeedInput(const InputData& input) {
    Predictor.FeedInput(input);
}

void BaseController::SetServerPosition(const Model::CellRecord::MovementData& movement) {
    Predictor.FeedServerData(movement, Radius());
}

void BaseController::FindSortingTargets() {
    // Runs once per view, so pooled reuse keeps the list; a target added below the view later is
    // not picked up.
    if (_targetsFound) return;
    _targetsFound = true;
    const auto visit = [this](auto& self, SceneObject& object) -> void {
        for (SortingOrderTarget* target : object.GetComponents<SortingOrderTarget>()) {
            _sortingOrderTargets.emplace_back(target);
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, *object.Child(i));
    };
    visit(visit, Owner());
}

void BaseController::InitBase(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings) {
    FindSortingTargets();
    Disposables.Clear();
    _record = std::move(record);
    _state = CellStateEnum::Normal;
    _roomSize = settings.RoomSize;
    Model::CellRecord& cell = *_record;
    Predictor.Reset(cell.Type(), cell.InitialInertia(), cell.Position(), _roomSize);

    const Vector3 start(Believable(cell.Position()), 0.0f);
    Owner().SetLocalPosition(start);
    // The body is set as well, because `FixedTick` reads the place from it when there is one; the
    // velocity replaces whatever the previous use left.
    if (RigidBody* body = _rigidBody.Get()) {
        body->SetPosition(XY(Owner().WorldPosition()));
        body->SetVelocity(Predictor.Inertia());
    }
    cell.SetViewPosition(start);
    _viewVelocity = Vector2(0.0f);
    _lerpingScale = false;
    _destroyAnimationTime = 0;

    const float radius = cell.Radius().Value();
    _viewRadius = settings.LerpScaleFromZero ? kStartRadius : radius;
    _correctionLatency = POS_CORRECTION_MIN;
    ApplyScale(_viewRadius);
    _sortingOrder.SetValue(radius);

    if (CellRenderer* renderer = _cellRenderer.Get()) renderer->Resolve();
    if (const Model::ISkinData* skin = cell.Skin()) ApplySkin(*skin);

    cell.Radius().Subscribe([this] { _lerpingScale = true; }).AddTo(Disposables);
    cell.Movement()
        .Subscribe([this](const Model::CellRecord::MovementData& movement) { SetServerPosition(movement); })
        .AddTo(Disposables);
    _sortingOrder.Subscribe([this](float order) { PlaceSortingTargets(order); }).AddTo(Disposables);
}

void BaseController::ApplySkin(const Model::ISkinData& skin) {
    CellRenderer* body = _cellRenderer.Get();
    if (!body) return;
    CellRenderer* overlay = _overlay.Get();
    bool layered = false;
    if (overlay) {
        // A skin of two layers has its pattern beside its body picture; the body then takes the owner's colour.
        std::string name = skin.Texture();
        name += "_Overlay";
        layered = !skin.Texture().empty() && RenderWorld::Current().GetAtlas().Find(name) != nullptr;
        // Set both ways, since a pooled view may still show the overlay of an earlier skin.
        overlay->Owner().SetActive(layered);
        if (layered) {
            overlay->Resolve();
            overlay->SetTexture(name);
            overlay->SetColor(Color::White());
        }
    }
    body->SetTexture(skin.Texture());
    body->SetColor(layered ? skin.RealColor() : skin.TextureColor());
}

void BaseController::ApplyScale(float radius) {
    // The diameter with a 3 percent margin: radius 10 gives a scale of 20.6. The floor keeps a
    // cell of no radius from a scale of zero.
    const float scale = std::max(2.0f * radius * GRAPHICS_SCALE_CORRECTION, kSmallestScale);
    for (const Handle<SortingOrderTarget>& target : _sortingOrderTargets) {
        if (SortingOrderTarget* part = target.Get()) part->Owner().SetLocalScale(Vector3(scale));
    }
}

void BaseController::PlaceSortingTargets(float order) {
    // One draw serves all parts, so they share the same offset; the factor keeps it under the full
    // spread.
    const float jitter = Services::Get<Random>().Range(0.0f, kDepthJitter * 0.999f);
    for (const Handle<SortingOrderTarget>& target : _sortingOrderTargets) {
        if (SortingOrderTarget* part = target.Get()) {
            part->Owner().SetLocalPosition({0.0f, 0.0f, part->DepthFor(order, jitter)});
        }
    }
}

void BaseController::UpdateSortingOrder() {
    _sortingOrder.SetValue(_viewRadius);
}

void BaseController::EaseRadius(float dt) {
    if (!_lerpingScale || !_record) return;
    const float target = _record->Radius().Value();
    // At 0.02 s this closes a tenth of the gap, so 10 heading for 20 becomes 11; a frame of 0.2 s
    // or longer lands on the target without overshooting.
    _viewRadius += Clamp01(kRadiusEaseRate * dt) * (target - _viewRadius);
    if (std::abs(_viewRadius - target) < kRadiusSettled || !std::isfinite(_viewRadius)) {
        _viewRadius = target;
        _lerpingScale = false;
    }
    ApplyScale(_viewRadius);
}

void BaseController::Tick(float dt) {
    switch (_state) {
        case CellStateEnum::Normal:
            EaseRadius(dt);
            if (_record) _record->SetViewPosition(Owner().LocalPosition());
            break;
        case CellStateEnum::Destroying: {
            _destroyAnimationTime += dt;
            const float t = Clamp01(_destroyAnimationTime / ANIMATION_TIME);
            const float scale = Tools::EaseFunctions::EaseOutSine(_destroyStartScale, kSmallestScale, t);
            for (const Handle<SortingOrderTarget>& target : _sortingOrderTargets) {
                if (SortingOrderTarget* part = target.Get()) part->Owner().SetLocalScale(Vector3(scale));
            }
            // Must stay the last step: the callback may pass the view on, and the record is gone
            // afterwards.
            if (t >= 1.0f) DestroyImmediate();
            break;
        }
        case CellStateEnum::Destroyed:
            break;
    }
}

void BaseController::FixedTick(float dt) {
    // Written as a negation so that a NaN step is refused too; `dt` is a divisor further down.
    if (_state != CellStateEnum::Normal || !_record || !(dt > 0.0f)) return;
    Model::CellRecord& cell = *_record;
    Predictor.FixedTick(dt);
    RigidBody* body = _rigidBody.Get();
    Vector2 position = body ? body->Position() : XY(Owner().LocalPosition());
    cell.SetViewPosition(Vector3(position, 0.0f));

    _viewVelocity = MoveTowards(_viewVelocity, Predictor.ServerSimulatedVelocity(), kViewAcceleration * dt);
    const Vector2 predicted = Predictor.PredictPositionNow();
    const float error = std::max(std::abs(predicted.x - position.x), std::abs(predicted.y - position.y));
    const float radius = cell.Radius().Value();
    const float weighed = std::max(radius, kSmallestRadius);
    // A drift under a fifth of the radius lets the latency grow and the pull soften; a larger one
    // shrinks it. At radius 10 and a drift of 10, a 0.02 s step takes 0.064 off.
    _correctionLatency += (kTolerance - error / weighed) * kLatencyRate * dt;
    // The lower bound is the constant named MAX, because a small latency means a strong pull; a
    // value that is not finite restarts at that strongest end.
    _correctionLatency = std::isfinite(_correctionLatency)
                             ? Clamp(_correctionLatency, POS_CORRECTION_MAX, POS_CORRECTION_MIN)
                             : POS_CORRECTION_MAX;
    // Small cells are pulled harder: the factor is 2 at radius 0, 1.5 at 7.5, and 1 from 15 up.
    const float k = 2.0f - Clamp01(radius / kLargeRadius);
    const float share = Clamp01(error * k / _correctionLatency * dt);
    // The drift counts twice, in the share and in the gap, so the pull grows with its square until
    // the share reaches 1. With `k` 1, latency 3 and a step of 0.02 s, a gap of 3 along one axis
    // gives a share of 0.02 and a pull of 1 unit a second; a gap of 6 gives 4.
    Vector2 velocity = share * (predicted - position) / dt / kGapShare + _viewVelocity + Predictor.Inertia();
    if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y)) velocity = Vector2(0.0f);

    LimitWithField(position, velocity, radius);
    cell.SetViewPosition(Vector3(position, 0.0f));
    if (body) body->SetVelocity(velocity);
}

void BaseController::LimitWithField(Vector2& position, Vector2& velocity, float radius) const {
    // The board is centred on zero: size 100 and radius 5 leave -45 to 45 for the cell's centre.
    // At -44.95 and moving outward, the cell is put on -45 and that axis stops. Moving inward it
    // is left alone, and the other axis keeps its speed, so a cell can slide along an edge.
    const float half = _roomSize / 2.0f;
    const float low = radius - half;
    const float high = half - radius;
    for (int axis = 0; axis < 2; ++axis) {
        if (position[axis] < low + kEdgeSlack && velocity[axis] < 0.0f) {
            velocity[axis] = 0.0f;
            position[axis] = low;
        } else if (position[axis] > high - kEdgeSlack && velocity[axis] > 0.0f) {
            velocity[axis] = 0.0f;
            position[axis] = high;
        }
    }
}

void BaseController::DestroyAnimated() {
    if (_state != CellStateEnum::Normal) return;
    if (!IsVisible()) {
        DestroyImmediate();
        return;
    }
    const SortingOrderTarget* first = _sortingOrderTargets.empty() ? nullptr : _sortingOrderTargets.front().Get();
    // One part stands for all, since `ApplyScale` gives them the same scale.
    _destroyStartScale = first ? first->Owner().LocalScale().x : kSmallestScale;
    _destroyAnimationTime = 0;
    _state = CellStateEnum::Destroying;
}

void BaseController::DestroyImmediate() {
    // A second end would hand the view to its pool twice.
    if (_state == CellStateEnum::Destroyed) return;
    _state = CellStateEnum::Destroyed;
    Disposables.Clear();
    // The state is already Destroyed and the record still attached, so the callback can read the
    // record and a nested call returns at once. It must not bind a new record itself, because the
    // next line drops it.
    InvokeDestroyCallback();
    _record.reset();
}

}  // namespace Mitosa::Battle
