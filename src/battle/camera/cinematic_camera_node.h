// The battle camera: follows an actor's cells and keeps them in view.
#pragma once

#include "core/nodes/node.h"
#include "engine/base/math.h"
#include "model/battle/mitosa_actor.h"
#include "model/room/camera_models.h"
#include "model/room/room_model.h"

namespace Mitosa {
class Camera;
}

namespace Mitosa::Battle {

/// Each frame moves and zooms the battle camera, smoothly, so that the followed actor stays centred and wholly in
/// view: the spectator's actor when one overrides, aimed off by the screen-space offset, else the own cells. While
/// the followed actor has no cells the camera stays where it is. Nothing that a server sends (masses of any size,
/// positions that are not numbers) can leave the camera or its smoothing without a number. Active for the whole run.
class CinematicCameraNode final : public Core::Node {
public:
    static constexpr float kCameraMoveSmoothTime = 0.18f;
    static constexpr float kCameraOrthoSmoothTime = 0.25f;
    static constexpr float kMaxOrthographicSize = 260.0f;
    /// Half the view's height is at least the combined radius times this, plus `kZoomMargin` ...
    static constexpr float kRadiusZoom = 1.5f;
    static constexpr float kZoomMargin = 17.0f;
    /// ... and at least the cells' spread times this, plus the largest radius.
    static constexpr float kSpreadZoom = 1.1f;

    void Tick(float deltaTime, float unscaledDeltaTime) override;

    /// Moves the camera one step of `deltaTime` toward `actor`, aimed off by `offset` (shares of the view).
    void LerpToActor(Model::MitosaActor& actor, Vector2 offset, float deltaTime);
    /// The half-height of the view that fits the actor's cells around `centre`, their mass centre.
    static float ZoomTarget(Model::MitosaActor& actor, Vector2 centre);

    Vector3 MoveVelocity() const { return _cameraMoveVelocity; }
    float OrthoVelocity() const { return _cameraOrthoVelocity; }

protected:
    void OnConstruct() override;

private:
    Camera* BattleCamera() const;

    Injected<Model::RoomModel> _room;
    Injected<Model::CameraModel> _cameras;
    Injected<Model::CinematicCameraModel> _cinematicModel;

    Vector3 _cameraMoveVelocity{0.0f};
    float _cameraOrthoVelocity = 0.0f;

    REFLECT_INJECTABLE(CinematicCameraNode, (Core::Node), (), (), (_room, _cameras, _cinematicModel))
};

}  // namespace Mitosa::Battle
