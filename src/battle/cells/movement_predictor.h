// Dead reckoning of a server-driven cell: where the server believes the cell is now.
#pragma once

#include <array>

#include "battle/cells/cell_types.h"
#include "engine/base/math.h"
#include "model/battle/cell_record.h"

namespace Mitosa::Battle {

/// One per server-driven view, kept across reuses. Takes each movement report as describing the cell half a ping
/// ago, extrapolates it by its velocity and lets the spawn push fade out over a second. Queued inputs steer the
/// prediction only while input prediction is enabled, which nothing does by default.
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

    Vector2 Inertia() const;
    float MaxSpeed() const;
    /// The velocity the extrapolation uses.
    Vector2 ServerSimulatedVelocity() const;
    Vector2 ServerPosition() const;
    double Ping() const;
};

}  // namespace Mitosa::Battle
