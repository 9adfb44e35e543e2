// The cameras, as the models hand them around.
#pragma once

#include "engine/base/math.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Model {

class MitosaActor;

/// The scene objects of the two cameras, filled by the root from the application's scene before the model is
/// registered.
class CameraModel {
public:
    Handle<SceneObject> UICamera;
    Handle<SceneObject> BattleCamera;
};

/// What the battle camera follows instead of the own cells. The spectator sets the override while it runs; the
/// offset, in fractions of the view's width and height, applies only together with it.
class CinematicCameraModel {
public:
    /// Not owned: the spectator that sets it clears it when it stops.
    MitosaActor* FollowActorOverride = nullptr;
    Vector2 ScreenSpaceOffset{0.0f, 0.0f};
};

}  // namespace Mitosa::Model
