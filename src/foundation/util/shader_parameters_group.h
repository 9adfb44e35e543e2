// Shader numbers that an animation can drive: each parameter object's value goes to its renderers once enabled.
#pragma once

#include <vector>

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace Mitosa {
class Renderer;
}

namespace Mitosa::Tools {

/// A float of a shader, named by its object: the object "_Glow" holds the value of "_Glow".
class ShaderFloatParameter : public Component {
public:
    float ParamValue = 0;

    REFLECT_CLASS(ShaderFloatParameter, (Component), (ParamValue), (), ())
};

/// Writes the values of the float parameters on its object and below it into the property blocks of `Renderers`,
/// once each time it is enabled: at the next late update it switches itself off and applies them. The
/// parameters are those there when it wakes.
class ShaderParametersGroup : public Component {
public:
    std::vector<Handle<Renderer>> Renderers;

    REFLECT_CLASS(ShaderParametersGroup, (Component), (), (), ())

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::vector<Handle<ShaderFloatParameter>> _floats;
    MaterialPropertyBlock _block;
};

}  // namespace Mitosa::Tools
