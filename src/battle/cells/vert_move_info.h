// The animation of one rim vertex of a soft cell: a slow wander in and out, and a dent where the cell is pressed.
#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace Mitosa::Battle {

/// Lives in its view's rim, linked to its two neighbours on the ring, which smooth its dent. Positions are in
/// mesh units (a rest radius of 0.5); a dent is a share of the rest vector, eased in over
/// `VERTEX_OFFSET_DURATION`. The wander moves draw from the engine's random numbers.
class VertMoveInfo {
public:
    enum class EaseType : std::uint8_t { easeInOutSine = 0 };

    VertMoveInfo(int index, Vector3 target, float degrees);

    /// Back to the rest point; the dent stays, and the next wander step starts a new move.
    void Reset();
    void Tick(float delta);
    /// Aims the dent at `off`; with `chooseMax` only a deeper dent replaces the present aim.
    void SetOffset(float off, bool chooseMax);
    void SetScale(float scale);
    /// The present point, less the dent averaged with the two neighbours'.
    Vector3 CalculatePosition() const;

    Vector3 Original() const { return _original; }
    Vector3 LocalVertPosition() const { return _localVertPosition; }
    void SetLocalVertPosition(Vector3 position) { _localVertPosition = position; }
    float OffsetAmount() const { return _offsetAmount; }
    float OffsetTarget() const { return _offsetTo; }
    Vector3 Current() const { return _current; }

    static float easeInOutSine(float start, float end, float value);
    static float easeInSine(float start, float end, float value);

    VertMoveInfo* Prev = nullptr;
    VertMoveInfo* Next = nullptr;
    int index = 0;
    EaseType easeType = EaseType::easeInOutSine;

private:
    void StartRandomMove();
    void TickOffset(float delta);
    void TickRandomMove(float delta);

    Vector3 _from{0.0f};
    Vector3 _to{0.0f};
    Vector3 _current{0.0f};
    float _offsetFrom = 0;
    float _offsetTo = 0;
    float _offsetAmount = 0;
    float _offsetDuration = 0;
    float _randomMovementTime = 1;
    float _randomMovementDuration = 1;
    Vector3 _original{0.0f};
    Vector3 _localVertPosition{0.0f};
    float _randomMovementPercent = 0;
};

}  // namespace Mitosa::Battle
