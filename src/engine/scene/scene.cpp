/*
 * Holds the root objects and brings new ones to life.
 */
#include "engine/scene/scene.h"

namespace Mitosa {

Scene::~Scene() {
    while (!_roots.empty()) _roots.pop_back();
}

SceneObject& Scene::Add(std::unique_ptr<SceneObject> root) {
    SceneObject& added = *root;
    // `Refresh` comes last: it needs the scene to count the object as active, and hooks can then
    // find it among the roots.
    root->_parent = nullptr;
    root->SetScene(this);
    _roots.push_back(std::move(root));
    added.Refresh();
    return added;
}

SceneObject& Scene::CreateObject(std::string name) {
    return Add(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : _roots) {
        if (root->Name() == name) return root.get();
    }
    return nullptr;
}

}  // namespace Mitosa
