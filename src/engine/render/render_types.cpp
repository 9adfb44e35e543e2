/*
 * Registers the render components, the Renderer reference and the particle value parsers with the
 * scene's type registry, all in one call.
 */
#include "engine/render/render_types.h"

#include "engine/render/camera.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/particles/particle_values.h"
#include "engine/render/sorting_group.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text/text_renderer.h"
#include "engine/scene/scene_types.h"

namespace Mitosa {

void RegisterRenderTypes() {
    SceneTypes& types = SceneTypes::Current();
    types.RegisterComponent<Camera>();
    types.RegisterComponent<SpriteRenderer>();
    types.RegisterComponent<SortingGroup>();
    types.RegisterComponent<MeshRenderer>();
    types.RegisterComponent<ParticleSystem>();
    types.RegisterComponent<TextRenderer>();
    // Registered as a reference and not as a component: Renderer is a base class, from which
    // ParticleSystem derives.
    types.RegisterReference<Renderer>();
    MaterialLibrary::RegisterWithTemplates();
    // ParticleSystem reflects its bursts and curves as fields, and these parsers turn template
    // text into them.
    RegisterParticleValues();
}

}  // namespace Mitosa
