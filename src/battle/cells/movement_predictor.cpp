/*
 * Keeps a running estimate of a cell's position by carrying its last reported velocity forward.
 * FeedServerData takes position and velocity from each report, FixedTick moves the estimate on by
 * one step, and PredictPositionNow extends it to the present without changing anything. They share
 * one time stamp, the moment the moving estimate was last brought up to, so that a stretch of time
 * is not counted twice. Inputs wait in a ring until the server should have them, and then become a
 * target that the velocity turns toward.
 */
#include "battle/cells/movement_predictor.h"

#include <algorithm>

#include "engine/base/frame_time.h"

namespace Mitosa::Battle {
namespace {

/// A report at or below this speed describes a cell at rest.
constexpr float kMovingSpeed = 0.01f;
/// How fast the extrapolated velocity turns toward an input's target, in units a second per second.
constexpr float kVelocityBlendRate = 100.0f;
constexpr float kNoInertiaSqr = 1e-10f;
constexpr float kSameInputSqr = 1e-10f;
constexpr float kTargetReached = 0.001f;
/// An input at or above this share of full speed asks for the best recent speed.
constexpr float kFullSpeedInput = 0.95f;

bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

double MovementPredictor::Now() {
    const FrameTime& time = FrameTime::Current();
    return time.InFixedStep ? time.FixedTime : time.Time;
}

void MovementPredictor::Reset(Model::BattleObjectTypeEnum objectType, Vector2 inertia, Vector2 serverPosition,
                              float roomSize) {
    ClearVelocity(IsFinite(serverPosition) ? serverPosition : Vector2(0.0f));
    _objectType = objectType;
    _movementDataCalculationTime = Now();
    _inertia = _initialInertia = IsFinite(inertia) ? inertia : Vector2(0.0f);
    _roomSize = roomSize;
    _inertiaTickedTime = 0;
    _hasInertia = SqrMagnitude(_inertia) >= kNoInertiaSqr;
}

void MovementPredictor::ClearVelocity(Vector2 position) {
    _lastServerSpeed = 0;
    _serverPosition = position;
    _serverSimulatedVelocity = Vector2(0.0f);
    _serverTargetVelocity = Vector2(0.0f);
    _hasTargetVelocity = false;
    _hasQueuedInput = false;
    _hasVelocity = false;
    for (TimedInputData& slot : _inputStream) slot.ArriveToServerTime = 0;
}

void MovementPredictor::FeedServerData(const Model::CellRecord::MovementData& movement, float radius) {
    _serverRadius = radius;
    if (IsFinite(movement.Position)) _serverPosition = movement.Position;
    _serverSimulatedVelocity = IsFinite(movement.Velocity) ? movement.Velocity : Vector2(0.0f);
    const float speed = Magnitude(_serverSimulatedVelocity);
    _lastServerSpeed = speed;
    _hasVelocity = speed > kMovingSpeed;
    RecordSpeed(speed);
    if (!_hasVelocity) {
        // A resting cell also drops its target and queued inputs; its near-zero speed has already
        // gone into the history.
        ClearVelocity(_serverPosition);
        return;
    }
    const auto halfPing = static_cast<float>(_ping * 0.5);
    // The velocity is blended before it is used, so the advance runs at the blended value: with a
    // ping of 0.1 s and 20 units a second, the position moves on by 20 * 0.05 = 1 unit.
    BlendTargetVelocity(halfPing);
    _serverPosition += _serverSimulatedVelocity * halfPing;
    _movementDataCalculationTime = Now();
}

void MovementPredictor::RecordSpeed(float speed) {
    _speedHistory[static_cast<std::size_t>(_speedHistoryIndex)] = speed;
    _speedHistoryIndex = (_speedHistoryIndex + 1) % kSpeedHistory;
    _maxSpeed = std::max(0.0f, *std::ranges::max_element(_speedHistory));
}

void MovementPredictor::FeedPing(float smoothedPing) {
    _ping = std::isfinite(smoothedPing) ? smoothedPing : 0.0;
}

void MovementPredictor::SetInputPredictionEnabled(bool enabled) {
    _inputEnabled = enabled;
}

void MovementPredictor::FixedTick(float dt) {
    const double now = Now();
    // Measured from the stamp rather than taken as dt, because a moving report since the last step
    // has already brought the position and the stamp forward.
    const auto elapsed = static_cast<float>(now - _movementDataCalculationTime);
    if (_inputEnabled) DrainInputs(now);
    const Vector2 step = InertiaStep(dt);
    BlendTargetVelocity(elapsed);
    _movementDataCalculationTime = now;
    _serverPosition += step + _serverSimulatedVelocity * elapsed;
}

Vector2 MovementPredictor::InertiaStep(float dt) {
    if (!_hasInertia) return Vector2(0.0f);
    const Vector2 before = _inertia;
    _inertiaTickedTime += dt;
    _inertia = _initialInertia * (1.0f - Clamp01(_inertiaTickedTime / INERTIA_SLOW_DOWN_TIME));
    if (_inertiaTickedTime >= INERTIA_SLOW_DOWN_TIME) {
        _inertia = Vector2(0.0f);
        _hasInertia = false;
    }
    // The push fades linearly, so the mean of its start and end values gives the displacement: a
    // push of 10 over a first step of 0.02 s falls to 9.8 and moves the cell 9.9 * 0.02 = 0.198.
    return (before + _inertia) * 0.5f * dt;
}

Vector2 MovementPredictor::PredictPositionNow() const {
    return _serverPosition +
           (_inertia + _serverSimulatedVelocity) * static_cast<float>(Now() - _movementDataCalculationTime);
}

void MovementPredictor::BlendTargetVelocity(float dt) {
    if (!_hasVelocity || !_hasTargetVelocity) return;
    const Vector2 difference = _serverTargetVelocity - _serverSimulatedVelocity;
    const float distance = Magnitude(difference);
    if (distance < kTargetReached) {
        _hasTargetVelocity = false;
    } else if (distance < kVelocityBlendRate * dt) {
        _serverSimulatedVelocity = _serverTargetVelocity;
        _hasTargetVelocity = false;
    } else {
        // The distance is at least kTargetReached here, so the division is not by zero. With dt
        // 0.02 the velocity turns by 2 a step: a difference of 5 shrinks to 3, then to 1, and the
        // next step lands on the target.
        _serverSimulatedVelocity += difference / distance * (kVelocityBlendRate * dt);
    }
}

void MovementPredictor::FeedInput(const InputData& data) {
    if (!_hasVelocity || !IsFinite(data.WorldPoint)) return;
    const Vector2 offset = data.WorldPoint - _lastInputValue;
    if (SqrMagnitude(offset) < kSameInputSqr) return;
    TimedInputData& slot = _inputStream[static_cast<std::size_t>(_inputStreamIndex)];
    slot.ArriveToServerTime = Now() + _ping * 0.5;
    slot.Data = data;
    _inputStreamIndex = (_inputStreamIndex + 1) % kInputSlots;
    _lastInputValue = data.WorldPoint;
    _hasQueuedInput = true;
}

void MovementPredictor::DrainInputs(double now) {
    if (!_hasVelocity || !_hasQueuedInput) return;
    bool pending = false;
    for (int i = 0; i < kInputSlots; ++i) {
        // Starts at the next slot to write, which is the oldest, so of several due inputs the
        // newest sets the target last: with the index at 3 the order is 3 to 9, then 0 to 2.
        TimedInputData& slot = _inputStream[static_cast<std::size_t>((_inputStreamIndex + i) % kInputSlots)];
        if (slot.ArriveToServerTime <= 0) continue;
        if (now < slot.ArriveToServerTime) {
            pending = true;
            continue;
        }
        const float speed = slot.Data.NormalizedSpeed < kFullSpeedInput ? _lastServerSpeed : _maxSpeed;
        _serverTargetVelocity = Normalized(slot.Data.WorldPoint - _serverPosition) * speed;
        slot.ArriveToServerTime = 0;
        _hasTargetVelocity = true;
    }
    _hasQueuedInput = pending;
}

}  // namespace Mitosa::Battle
