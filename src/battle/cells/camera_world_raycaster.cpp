/*
 * Turns the screen corners of the battle camera into a world rectangle and three radius
 * thresholds, and answers visibility questions by comparing cells with those stored readings.
 * Start puts the camera's handle into the shared View, each Update then refreshes the readings
 * through it, and the static tests only read them. Without a camera, Update leaves the readings as
 * they are.
 */
#include "battle/cells/camera_world_raycaster.h"

#include "battle/cells/deformable_controller.h"
#include "engine/base/services.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Battle {

CameraWorldRaycaster::View& CameraWorldRaycaster::Current() {
    return Services::Get<View>();
}

bool CameraWorldRaycaster::IsVisible(float x, float y, float radius) {
    const View& view = Current();
    // Compares the circle's bounding square with the rectangle, so near a corner a circle can pass
    // without touching the view itself.
    return view.BottomLeft.x < x + radius && view.TopRight.x > x - radius && view.BottomLeft.y < y + radius &&
           y - radius < view.TopRight.y;
}

bool CameraWorldRaycaster::IsVisible(const Model::ICell& cell) {
    const Vector3 position = cell.ViewPosition();
    return IsVisible(position.x, position.y, cell.Radius());
}

bool CameraWorldRaycaster::IsFoodVisible(Vector2 pos) {
    const Camera* camera = Current().WorldCamera.Get();
    // Written as a negated "less than" so that a NaN half-height also counts as not visible.
    if (!camera || !(camera->OrthographicSize < kFoodMaxHalfHeight)) return false;
    return IsVisible(pos.x, pos.y, kFoodRadius);
}

bool CameraWorldRaycaster::IsNickTextVisibleByCameraSize(const Model::ICell& cell) {
    return cell.Radius() > Current().MinNickVisibleRadius;
}

bool CameraWorldRaycaster::IsMassTextVisibleByCameraSize(const Model::ICell& cell) {
    return cell.Radius() > Current().MinMassVisibleRadius;
}

bool CameraWorldRaycaster::IsDeformationVisible(const DeformableController& cell) {
    return cell.Radius() >= Current().MinDeformationRadius;
}

void CameraWorldRaycaster::Refresh(const Camera& camera) {
    View& view = Current();
    const Screen& screen = Screen::Current();
    const Vector2 low = camera.ScreenToWorld({0.0f, 0.0f});
    const Vector2 high =
        camera.ScreenToWorld({static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    view.BottomLeft = Vector3(low, 0.0f);
    view.TopRight = Vector3(high, 0.0f);
    // A view 170 units wide gives a unit of 2: names then need a radius above 2, masses above 3,
    // and deformation at least 2.2.
    const float unit = (view.TopRight.x - view.BottomLeft.x) / kWidthUnits;
    view.MinDeformationRadius = kDeformationUnits * unit;
    view.MinNickVisibleRadius = kNickUnits * unit;
    view.MinMassVisibleRadius = kMassUnits * unit;
}

void CameraWorldRaycaster::Start() {
    Current().WorldCamera = Owner().GetComponent<Camera>();
}

void CameraWorldRaycaster::Update() {
    if (const Camera* camera = Current().WorldCamera.Get()) Refresh(*camera);
}

}  // namespace Mitosa::Battle
