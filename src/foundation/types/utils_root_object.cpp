/*
 * Keeps two lazily made root objects, one persistent and one in the active scene, and hangs new
 * named children under them. Both handles live in one engine service, so all callers share the
 * same roots.
 */
#include "foundation/types/utils_root_object.h"

#include "engine/base/services.h"
#include "engine/scene/world.h"

namespace Mitosa::Tools {
namespace {

struct Roots {
    Handle<SceneObject> Permanent;
    Handle<SceneObject> Temporary;
};

}  // namespace

SceneObject& UtilsRootObject::Root() {
    Roots& roots = Services::Get<Roots>();
    // A root already being destroyed counts as missing, since new children would go down with it.
    if (SceneObject* root = roots.Permanent.Get(); root && !root->IsDestroying()) return *root;
    World& world = World::Current();
    SceneObject& made = world.ActiveScene().CreateObject(kRootName);
    // Without this step the root would belong to the active scene, like the temporary one.
    world.MakePersistent(made);
    roots.Permanent = &made;
    return made;
}

SceneObject& UtilsRootObject::TempRoot() {
    Roots& roots = Services::Get<Roots>();
    if (SceneObject* root = roots.Temporary.Get(); root && !root->IsDestroying()) return *root;
    SceneObject& made = World::Current().ActiveScene().CreateObject(kTempRootName);
    roots.Temporary = &made;
    return made;
}

SceneObject& UtilsRootObject::GetPermanent(std::string name) {
    return Root().CreateChild(std::move(name));
}

SceneObject& UtilsRootObject::GetTemp(std::string name) {
    return TempRoot().CreateChild(std::move(name));
}

}  // namespace Mitosa::Tools
