// Dead reckoning of a server-driven cell: where the server believes the cell is now.
#pragma once

#include <array>

#include "battle/cells/cell_types.h"
#include "engine/base/math.h"
#include "model/battle/cell_record.h"

namespace Mitosa::Battle {

/// One per server-driven view, kept across reuses. Takes each movement report as describing the cell half a ping
/// ago, extrapolates it by its velocity and lets the spawn push fade out over a second. Queued inputs steer the
/// prediction only while input prediction is enabled, which nothing does by default. Reports that are not finite
/// numbers are not believed: a position is kept, a velocity taken as zero. Fixed arrays only; nothing allocates.
class MovementPredictor final : public ITickable, public IFixedTickable {
public:
    static constexpr float INERTIA_SLOW_DOWN_TIME = 1.0f;
    static constexpr int kInputSlots = 10;
    static constexpr int kSpeedHistory = 10;

    void Reset(Model::BattleObjectTypeEnum objectType, Vector2 inertia, Vector2 serverPosition, float roomSize);
    void FeedServerData(const Model::CellRecord::MovementData& movement, float radius);
    /// The smoothed ping, request to answer, in seconds.
    void FeedPing(float smoothedPing);
    void FeedInput(const InputData& data);
    void SetInputPredictionEnabled(bool enabled);

    void Tick(float /*dt*/) override {}
    void FixedTick(float dt) override;
    Vector2 PredictPositionNow() const;

    Vector2 Inertia() const { return _inertia; }
    float MaxSpeed() const { return _maxSpeed; }
    /// The velocity the extrapolation uses.
    Vector2 ServerSimulatedVelocity() const { return _serverSimulatedVelocity; }
    Vector2 ServerPosition() const { return _serverPosition; }
    double Ping() const { return _ping; }
    bool HasVelocity() const { return _hasVelocity; }

    /// The engine's game clock in seconds; inside a physics step, the time of that step.
    static double Now();

private:
    struct TimedInputData {
        /// Game clock; 0 for an empty slot.
        double ArriveToServerTime = 0;
        InputData Data;
    };

    void ClearVelocity(Vector2 position);
    void RecordSpeed(float speed);
    void BlendTargetVelocity(float dt);
    /// The spawn push's displacement over `dt`, decaying it.
    Vector2 InertiaStep(float dt);
    void DrainInputs(double now);

    Model::BattleObjectTypeEnum _objectType = Model::BattleObjectTypeEnum::Blob;
    float _roomSize = 0;
    float _serverRadius = 0;
    Vector2 _serverPosition{0.0f};
    Vector2 _serverSimulatedVelocity{0.0f};
    Vector2 _serverTargetVelocity{0.0f};
    bool _hasVelocity = false;
    double _ping = 0;
    double _movementDataCalculationTime = 0;
    Vector2 _initialInertia{0.0f};
    Vector2 _inertia{0.0f};
    float _inertiaTickedTime = 0;
    bool _hasInertia = false;
    std::array<TimedInputData, kInputSlots> _inputStream{};
    Vector2 _lastInputValue{0.0f};
    int _inputStreamIndex = 0;
    bool _hasTargetVelocity = false;
    bool _hasQueuedInput = false;
    float _lastServerSpeed = 0;
    std::array<float, kSpeedHistory> _speedHistory{};
    int _speedHistoryIndex = 0;
    float _maxSpeed = 0;
    bool _inputEnabled = false;
};

}  // namespace Mitosa::Battle
