/*
 * Each update turns the object picked at wake about z by speed times frame time, so a `Target`
 * assigned after waking is not followed.
 */
#include "foundation/util/rotator.h"

#include "engine/base/frame_time.h"

namespace Mitosa::Tools {

void Rotator::Awake() {
    _target = Target ? Target : Handle<SceneObject>(Owner());
}

void Rotator::Update() {
    SceneObject* target = _target.Get();
    if (!target) return;
    const float degrees = Speed * static_cast<float>(FrameTime::Current().DeltaTime);
    target->SetLocalRotation(RotationZ(degrees) * target->LocalRotation());
}

}  // namespace Mitosa::Tools
