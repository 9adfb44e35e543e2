/*
 * Owns the scenes and turns destroy requests into a queue that is worked off later. Destroy marks
 * its target and queues a handle; DestroyPending runs the hooks and frees the targets in batches
 * until no requests are left. LoadScene queues the old roots and keeps their scene alive until it
 * is empty, and Shutdown repeats the same steps before dropping the scenes. The lookups share one
 * depth-first walk over the active and the persistent scene.
 */
#include "engine/scene/world.h"

#include "engine/base/log.h"
#include "engine/base/services.h"

namespace Mitosa {
namespace {
/// Hooks may keep making objects while everything is destroyed at the end; after this many rounds the rest goes
/// without hooks.
constexpr int kShutdownRounds = 8;
}  // namespace

World::World() : _persistent(std::make_unique<Scene>("Persistent")), _active(std::make_unique<Scene>("Main")) {
    _pending.reserve(64);
}

World::~World() {
    Shutdown();
}

World& World::Current() {
    return Services::Get<World>();
}

Scene& World::LoadScene(std::string name) {
    Scene& old = *_active;
    // Destroy only queues, so the root list does not shift under this loop.
    for (std::size_t i = 0; i < old.RootCount(); ++i) Destroy(old.Root(i));
    _unloading.push_back(std::exchange(_active, std::make_unique<Scene>(std::move(name))));
    return *_active;
}

void World::MakePersistent(SceneObject& root) {
    // Children, unplaced objects and objects that are already persistent are left as they are.
    if (root.Parent() || !root.GetScene() || root.GetScene() == _persistent.get()) return;
    std::unique_ptr<SceneObject> owned = root.Detach();
    owned->SetScene(_persistent.get());
    _persistent->_roots.push_back(std::move(owned));
}

SceneObject& World::Add(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    return parent ? parent->AddChild(std::move(root)) : _active->Add(std::move(root));
}

SceneObject& World::Instantiate(const SceneObject& original, SceneObject* parent) {
    return Add(original.Clone(), parent);
}

void World::Destroy(SceneObject& object) {
    if (object._destroying) return;
    // Such a root is owned outside the world, so it is refused and left unmarked.
    if (!object.Parent() && !object.GetScene()) {
        Log::Error("{} is not in a scene: its owner frees it", object.Name());
        return;
    }
    object._destroying = true;
    _pending.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component._destroying) return;
    component._destroying = true;
    _pending.emplace_back(&component);
}

// An object's own components go before its children. Indexes and freshly read sizes keep the loops
// valid when a hook adds a component or a child.
void World::RunDestroyHooks(SceneObject& object) {
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        if (component._awoken) CallGuarded([&component] { component.OnDestroy(); });
    }
    for (std::size_t i = 0; i < object._children.size(); ++i) RunDestroyHooks(*object._children[i]);
}

void World::DestroyPending() {
    std::vector<Handle<Object>> batch;
    while (!_pending.empty()) {
        // Hooks that call Destroy add to _pending, so the batch is swapped out first and their
        // requests run in the next round.
        batch.swap(_pending);
        for (const Handle<Object>& entry : batch) {
            Object* target = entry.Get();
            if (!target) continue;  // Freed with its owner earlier in this batch.
            if (auto* object = dynamic_cast<SceneObject*>(target)) {
                if (object->_activeInHierarchy) object->Deactivate();
                RunDestroyHooks(*object);
                // Detach hands over ownership, and the object is freed when this goes out of
                // scope.
                std::unique_ptr<SceneObject> owned = object->Detach();
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                SceneObject& owner = component->Owner();
                if (component->_live) SceneObject::Disable(*component);
                if (component->_awoken) CallGuarded([component] { component->OnDestroy(); });
                auto& list = owner._components;
                // Looked up only now, as the hooks above may have changed the list.
                const auto at = std::ranges::find_if(list, [&](const auto& held) { return held.get() == component; });
                if (at != list.end()) {
                    // Moved out before the erase, so the component's destructor runs when the list
                    // no longer holds it.
                    std::unique_ptr<Component> owned = std::move(*at);
                    list.erase(at);
                }
            }
        }
        batch.clear();
    }
    std::erase_if(_unloading, [](const auto& scene) { return scene->RootCount() == 0; });
}

void World::Shutdown() {
    // Already shut down: the destructor calls this again after an explicit call.
    if (!_active) return;
    // When hooks make nothing new, the first round queues and frees the roots and the second finds
    // nothing and stops. Objects made by destroy hooks take further rounds.
    for (int round = 0; round < kShutdownRounds; ++round) {
        bool any = false;
        for (Scene* scene : {_active.get(), _persistent.get()}) {
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                Destroy(scene->Root(i));
                any = true;
            }
        }
        for (auto& scene : _unloading) any = any || scene->RootCount() > 0;
        if (!any && _pending.empty()) break;
        DestroyPending();
    }
    _pending.clear();
    _unloading.clear();
    _active.reset();
    _persistent.reset();
}

void World::ForEachObject(const std::function<void(SceneObject&)>& visit) const {
    const std::function<void(SceneObject&)> walk = [&](SceneObject& object) {
        visit(object);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) walk(*object.Child(i));
    };
    // Scenes being unloaded are not visited. Both pointers are null after Shutdown, and then
    // nothing is visited.
    for (const Scene* scene : {_active.get(), _persistent.get()}) {
        if (!scene) continue;
        for (std::size_t i = 0; i < scene->RootCount(); ++i) walk(scene->Root(i));
    }
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    // The walk cannot stop early, so the test of found keeps the first match.
    ForEachObject([&](SceneObject& object) {
        if (!found && object.ActiveInHierarchy() && object.Tag() == tag) found = &object;
    });
    return found;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    ForEachObject([&](SceneObject& object) {
        if (object.ActiveInHierarchy() && object.Tag() == tag) found.push_back(&object);
    });
    return found;
}

void World::NotifyQuit() {
    // Collected as handles first: a quit hook may change the tree, and a component freed meanwhile
    // is skipped.
    std::vector<Handle<Component>> live;
    ForEachObject([&](SceneObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            if (object.ComponentAt(i).IsActiveAndEnabled()) live.emplace_back(&object.ComponentAt(i));
        }
    });
    for (const auto& component : live) {
        if (Component* target = component.Get()) CallGuarded([target] { target->OnApplicationQuit(); });
    }
}

void Destroy(SceneObject& object) {
    World::Current().Destroy(object);
}

void Destroy(Component& component) {
    World::Current().Destroy(component);
}

}  // namespace Mitosa
