#include "foundation/util/shader_parameters_group.h"

#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Tools {
namespace {

void CollectFloats(const SceneObject& object, std::vector<Handle<ShaderFloatParameter>>& into) {
    for (ShaderFloatParameter* parameter : object.GetComponents<ShaderFloatParameter>()) into.emplace_back(parameter);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectFloats(*object.Child(i), into);
}

}  // namespace

void ShaderParametersGroup::Awake() {
    _floats.clear();
    CollectFloats(Owner(), _floats);
}

void ShaderParametersGroup::LateUpdate() {
    SetEnabled(false);
    for (const Handle<Renderer>& target : Renderers) {
        Renderer* renderer = target.Get();
        if (!renderer) continue;
        renderer->GetPropertyBlock(_block);
        for (const Handle<ShaderFloatParameter>& parameter : _floats) {
            if (const ShaderFloatParameter* alive = parameter.Get()) {
                _block.SetFloat(alive->Owner().Name(), alive->ParamValue);
            }
        }
        renderer->SetPropertyBlock(_block);
    }
}

}  // namespace Mitosa::Tools
