// The scene's root of the screens: the parent of the four layers, the UI camera and the safe area.
#pragma once

#include "binding/binding_target.h"
#include "binding/properties.h"
#include "engine/scene/handle.h"

namespace Mitosa {
class Camera;
}

namespace Mitosa::UI {

/// Bindings in the scene can bind to `SafeArea` by name. Without `RootTransform` the layers go under its own object.
class UIRoot : public Binding::Base::BaseBindingBehaviourTarget {
public:
    Handle<SceneObject> RootTransform;
    Handle<Camera> Camera;
    /// The screen's safe area in pixels; empty at first.
    Binding::RectProperty SafeArea;

    SceneObject& Root() { return RootTransform ? *RootTransform : Owner(); }

    REFLECT_CLASS(UIRoot, (Binding::Base::BaseBindingBehaviourTarget), (RootTransform, Camera, SafeArea), (), ())
};

}  // namespace Mitosa::UI
