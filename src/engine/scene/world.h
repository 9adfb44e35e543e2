// The scenes of a running engine and the end-of-frame destruction of what is in them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene.h"

namespace Mitosa {

/// One per engine. It holds the active scene and the persistent one, which outlives scene changes. Destruction is
/// asked for at any time and happens at the end of the frame (or at `Shutdown`): disable hooks, then destroy hooks
/// (only for components that woke), then the objects are freed and their handles read as empty.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();

    Scene& ActiveScene() { return *_active; }
    Scene& PersistentScene() { return *_persistent; }
    /// Makes a new active scene; the old one is unloaded at the end of the frame, except its persistent objects.
    Scene& LoadScene(std::string name);
    /// Moves a root object into the persistent scene.
    void MakePersistent(SceneObject& root);

    /// Places `root` in the active scene, or under `parent`, and wakes it up.
    SceneObject& Add(std::unique_ptr<SceneObject> root, SceneObject* parent = nullptr);
    /// A copy of `original` placed like `Add`.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    /// Runs the destruction asked for so far, and what that asks for in turn.
    void DestroyPending();
    /// Destroys everything, at once, for the end of the engine.
    void Shutdown();

    /// Active objects with this tag, in scene order.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    /// Visits every object in every scene, depth first; inactive ones too.
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    /// The first live component of type `T` in an active object.
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachObject([&](SceneObject& object) {
            if (!found && object.ActiveInHierarchy()) found = object.GetComponent<T>();
        });
        return found;
    }

    /// Calls the quit hook of every component of every active object.
    void NotifyQuit();

private:
    void Unload(std::unique_ptr<Scene> scene);
    static void RunDestroyHooks(SceneObject& object);

    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _active;
    std::vector<std::unique_ptr<Scene>> _unloading;
    std::vector<Handle<Object>> _pending;
    bool _shutDown = false;
};

/// Destroys at the end of the frame: the common way to say it.
void Destroy(SceneObject& object);
void Destroy(Component& component);

}  // namespace Mitosa
