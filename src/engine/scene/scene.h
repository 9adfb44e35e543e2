// A set of root objects that are loaded and unloaded together.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Mitosa {

/// Owns its roots. Objects join it through `Add`, which runs their hooks; unloading destroys them.
class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }

    /// Takes `root` as the last root; its subtree wakes up if it is active.
    SceneObject& Add(std::unique_ptr<SceneObject> root);
    SceneObject& CreateObject(std::string name);

    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& Root(std::size_t index) const { return *_roots[index]; }
    /// The first root of that name.
    SceneObject* FindRoot(std::string_view name) const;

private:
    friend class SceneObject;
    friend class World;
    std::string _name;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace Mitosa
