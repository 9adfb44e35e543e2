// Turns an object about its z axis at a steady speed: spinners and wheels of the interface.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Tools {

/// Turns `Target` (its own object when unset) by `Speed` degrees per second of scaled time, counter-clockwise
/// for a positive speed.
class Rotator : public Component {
public:
    Handle<SceneObject> Target;
    float Speed = -150.0f;

    REFLECT_CLASS(Rotator, (Component), (Target, Speed), (), ())

protected:
    void Awake() override;
    void Update() override;

private:
    Handle<SceneObject> _target;
};

}  // namespace Mitosa::Tools
