/*
 * Gathers handles to the float parameters and the named renderers on waking, and copies the
 * current values into the renderers' property blocks in a late update. That update switches the
 * component off first, so each enabling yields one pass. Handles are resolved at each use, so
 * parameters and renderers destroyed since then are passed over.
 */
#include "foundation/util/shader_parameters_group.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Tools {
namespace {

void CollectFloats(const SceneObject& object, std::vector<Handle<ShaderFloatParameter>>& into) {
    // An object's own parameters go in before those of its children, and `Apply` writes in this
    // order, so of two objects with one name the later visited is written last.
    for (ShaderFloatParameter* parameter : object.GetComponents<ShaderFloatParameter>()) into.emplace_back(parameter);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectFloats(*object.Child(i), into);
}

}  // namespace

void ShaderParametersGroup::Awake() {
    _floats.clear();
    CollectFloats(Owner(), _floats);
    _named.clear();
    for (const std::string& piece : Split(RendererPaths, ",")) {
        const std::string_view path = Trim(piece);
        // Blank pieces, as in "A, ,B", are skipped without an error.
        if (path.empty()) continue;
        SceneObject* object = Owner().Find(path);
        Renderer* renderer = object ? object->GetComponent<Renderer>() : nullptr;
        if (renderer) {
            _named.emplace_back(renderer);
        } else {
            Log::Error("{0}: no renderer at {1} for its shader parameters", Owner().Path(), path);
        }
    }
}

void ShaderParametersGroup::LateUpdate() {
    SetEnabled(false);
    for (const auto* renderers : {&Renderers, &_named}) {
        for (const Handle<Renderer>& target : *renderers) {
            if (Renderer* renderer = target.Get()) Apply(*renderer);
        }
    }
}

void ShaderParametersGroup::Apply(Renderer& renderer) {
    // Starting from the renderer's present block keeps the values that others have set there when
    // the block is written back.
    renderer.GetPropertyBlock(_block);
    for (const Handle<ShaderFloatParameter>& parameter : _floats) {
        if (const ShaderFloatParameter* alive = parameter.Get())
            _block.SetFloat(alive->Owner().Name(), alive->ParamValue);
    }
    renderer.SetPropertyBlock(_block);
}

}  // namespace Mitosa::Tools
