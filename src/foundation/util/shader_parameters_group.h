// Shader numbers that an animation can drive: each parameter object's value goes to its renderers once enabled.
#pragma once

#include <string>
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
/// parameters are those there when it wakes, and so are the renderers that `RendererPaths` names.
class ShaderParametersGroup : public Component {
public:
    /// Paths from this object, separated by commas, of objects whose renderers it writes to as well.
    std::string RendererPaths;
    std::vector<Handle<Renderer>> Renderers;

    ShaderParametersGroup() = default;
    /// A copy finds its renderers by its paths when it wakes, under its own object.
    ShaderParametersGroup(const ShaderParametersGroup& other)
        : Component(other), RendererPaths(other.RendererPaths), Renderers(other.Renderers) {}

    REFLECT_CLASS(ShaderParametersGroup, (Component), (RendererPaths), (), ())

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply(Renderer& renderer);

    std::vector<Handle<ShaderFloatParameter>> _floats;
    std::vector<Handle<Renderer>> _named;
    MaterialPropertyBlock _block;
};

}  // namespace Mitosa::Tools
