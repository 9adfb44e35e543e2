// The small types that the board and its cell views share.
#pragma once

#include <cstdint>

#include "engine/base/math.h"

namespace Mitosa::Battle {

/// Called once per frame with the frame's scaled time step.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick(float dt) = 0;
};

/// Called once per physics step with the step's scaled time.
class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick(float dt) = 0;
};

/// How the board wants one view to behave for the use it is given; handed to the view's `Init`.
struct CellSettings {
    CellSettings() = default;
    CellSettings(float roomSize, bool deformations, bool lerpFromZero, bool showMass)
        : RoomSize(roomSize),
          EnableDeformations(deformations),
          LerpScaleFromZero(lerpFromZero),
          ShowMassText(showMass) {}

    /// The side of the board in world units.
    float RoomSize = 0.0f;
    /// The view may deform its outline.
    bool EnableDeformations = false;
    /// The shown radius starts at 0.01 and grows to the record's radius, instead of starting at it.
    bool LerpScaleFromZero = false;
    /// The view may show its mass as text.
    bool ShowMassText = false;
};

enum class CellStateEnum : std::uint8_t {
    Normal = 0,
    /// The shrink animation runs.
    Destroying = 1,
    /// Finished; waiting in the pool to be reused.
    Destroyed = 2,
};

constexpr bool IsDestroyingStates(CellStateEnum state) {
    return state > CellStateEnum::Normal;
}

/// One steering input as the board sends it to the server.
struct InputData {
    bool Eager = false;
    /// 0 to 1.
    float NormalizedSpeed = 0.0f;
    Vector2 WorldPoint{0.0f, 0.0f};
};

}  // namespace Mitosa::Battle
