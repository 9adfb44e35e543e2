#include "battle/camera/cinematic_camera_node.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Battle {
namespace {

bool IsFinite(float value) {
    return std::isfinite(value);
}

bool IsFinite(Vector3 value) {
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

/// One smoothing step toward a finite target that keeps the old value, and forgets the speed, rather than take a
/// step that is not a number; a value that is not one itself jumps to the target. So one bad frame leaves no trace
/// in the frames after it.
template <class V>
V SafeSmoothDamp(V current, V target, V& velocity, float smoothTime, float deltaTime) {
    if (!IsFinite(current)) {
        velocity = V(0.0f);
        return target;
    }
    V speed = velocity;
    const V next = SmoothDamp(current, target, speed, smoothTime, deltaTime);
    if (!IsFinite(next) || !IsFinite(speed)) {
        velocity = V(0.0f);
        return current;
    }
    velocity = speed;
    return next;
}

}  // namespace

void CinematicCameraNode::OnConstruct() {}

Camera* CinematicCameraNode::BattleCamera() const {
    if (!_cameras) return nullptr;
    SceneObject* object = _cameras->BattleCamera.Get();
    return object ? object->GetComponent<Camera>() : nullptr;
}

void CinematicCameraNode::Tick(float deltaTime, float /*unscaledDeltaTime*/) {
    if (!_room || !_cinematicModel) return;
    if (Model::MitosaActor* followed = _cinematicModel->FollowActorOverride) {
        LerpToActor(*followed, _cinematicModel->ScreenSpaceOffset, deltaTime);
    } else {
        LerpToActor(_room->Actor, Vector2(0.0f), deltaTime);
    }
}

float CinematicCameraNode::ZoomTarget(Model::MitosaActor& actor, Vector2 centre) {
    actor.RefreshRadius();
    const float spread = actor.MyMaxDistance(Vector3(centre, 0.0f));
    return std::max(kRadiusZoom * actor.SumRadius() + kZoomMargin, kSpreadZoom * spread + actor.MaxRadius());
}

void CinematicCameraNode::LerpToActor(Model::MitosaActor& actor, Vector2 offset, float deltaTime) {
    if (actor.CellCount() == 0) return;
    Camera* camera = BattleCamera();
    if (camera == nullptr) return;
    SceneObject& object = camera->Owner();
    const Vector3 position = object.WorldPosition();

    Vector2 worldOffset(0.0f);
    if (offset != Vector2(0.0f)) {
        // Twice the way from the centre to the lower left corner is minus the view's width and height.
        const Vector2 corner = camera->ScreenToWorld(Vector2(1.0f, 1.0f));
        worldOffset = offset * 2.0f * (corner - Vector2(position));
    }

    const Vector2 centre = actor.MassCenter();
    const float target = ZoomTarget(actor, centre);
    if (std::isfinite(target)) {
        const float size =
            SafeSmoothDamp(camera->OrthographicSize, target, _cameraOrthoVelocity, kCameraOrthoSmoothTime, deltaTime);
        camera->OrthographicSize = std::min(size, kMaxOrthographicSize);
    }
    const Vector3 aim(centre + worldOffset, position.z);
    if (IsFinite(aim)) {
        object.SetWorldPosition(SafeSmoothDamp(position, aim, _cameraMoveVelocity, kCameraMoveSmoothTime, deltaTime));
    }
}

}  // namespace Mitosa::Battle
