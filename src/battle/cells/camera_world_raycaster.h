// What the battle camera shows, in world units, and the cell sizes below which details are not worth drawing.
#pragma once

#include "engine/base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "model/battle/cell.h"

namespace Mitosa::Battle {

class DeformableController;

/// Sits on the battle camera and, once per frame, records the rectangle the camera shows and a size unit of an
/// eighty-fifth of its width. Below 1 unit of radius a cell shows no name, below 1.5 no mass, and below 1.1 its
/// outline stays round. The readings belong to the running engine, so every view and the food field read the same
/// ones through the static tests; before the first frame the rectangle is empty and every threshold is 1.
class CameraWorldRaycaster : public Component {
public:
    static constexpr float kWidthUnits = 85.0f;
    static constexpr float kDeformationUnits = 1.1f;
    static constexpr float kNickUnits = 1.0f;
    static constexpr float kMassUnits = 1.5f;
    /// Zoomed out this far, pellets are not shown as seen.
    static constexpr float kFoodMaxHalfHeight = 100.0f;
    static constexpr float kFoodRadius = 3.0f;

    /// The engine's readings.
    struct View {
        Vector3 BottomLeft{0.0f};
        Vector3 TopRight{0.0f};
        float MinDeformationRadius = 1.0f;
        float MinNickVisibleRadius = 1.0f;
        float MinMassVisibleRadius = 1.0f;
        Handle<Camera> WorldCamera;
    };

    static View& Current();

    /// The circle overlaps the view rectangle (all edges strict).
    static bool IsVisible(float x, float y, float radius);
    static bool IsVisible(const Model::ICell& cell);
    /// False while the camera is zoomed out to a half-height of 100 or more, or when there is no camera.
    static bool IsFoodVisible(Vector2 pos);
    static bool IsNickTextVisibleByCameraSize(const Model::ICell& cell);
    static bool IsMassTextVisibleByCameraSize(const Model::ICell& cell);
    /// At or above the threshold, unlike the two text tests.
    static bool IsDeformationVisible(const DeformableController& cell);

    /// Takes the readings from `camera` now; the per-frame update does the same with the camera it sits on.
    static void Refresh(const Camera& camera);

    REFLECT_CLASS(CameraWorldRaycaster, (Component), (), (), ())

protected:
    void Start() override;
    void Update() override;
};

}  // namespace Mitosa::Battle
