// A node of the scene: a name, a place, children and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_cast.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace Mitosa {

class Scene;

/// Owns its children and its components; a scene owns its roots. An object that is not in a scene (a template
/// built by the loader, or one just made) runs no hooks: they start when it joins a scene, after its whole subtree
/// is there. Destroying is deferred to the end of the frame (`World::Destroy`); until then the object still works.
class SceneObject final : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Runs the enable or disable hooks of the subtree at once where its state in the scene changes.
    void SetActive(bool active);

    Scene* GetScene() const { return _scene; }
    /// Kept when its scene is unloaded.
    bool IsPersistent() const;

    // The tree.
    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject* Child(std::size_t index) const;
    SceneObject* FindChild(std::string_view name) const;
    /// Follows names separated by "/" down from this object.
    SceneObject* Find(std::string_view path);
    /// The names from the root down, separated by "/".
    std::string Path() const;

    /// Takes `child` as the last child and returns it.
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    SceneObject& CreateChild(std::string name);
    /// Moves this object under `parent`, or to the roots of its scene for null. With `keepWorldPlacement` it stays
    /// where it is in the world; otherwise its local placement is kept.
    void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    /// Tells the live components that the object's rectangle changed size; the rectangle calls it.
    void NotifyRectSizeChanged();

    // Placement.
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) { _localPosition = position; }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation) { _localRotation = rotation; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) { _localScale = scale; }
    glm::mat4 LocalToWorld() const;
    /// The same, remembered under `stamp` by this object and its parents: a caller that places many objects while
    /// nothing moves takes a new stamp (`NewPlacementStamp`) and works out each parent once.
    const glm::mat4& LocalToWorld(std::uint64_t stamp) const;
    /// A stamp that no placement was remembered under before, in any engine of the process.
    static std::uint64_t NewPlacementStamp();
    Quaternion WorldRotation() const;
    Vector3 WorldScale() const;
    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 position);

    // Components, in the order they were added.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *made;
        AddComponent(std::move(made), ComponentTypeOf<T>());
        return result;
    }
    Component& AddComponent(std::unique_ptr<Component> component, const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& component : _components) {
            if (auto* found = ComponentCast<T>(component.get()); found && !component->IsDestroying()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* match = ComponentCast<T>(component.get()); match && !component->IsDestroying()) {
                found.push_back(match);
            }
        }
        return found;
    }
    template <class T>
    T& GetOrAddComponent() {
        if (T* found = GetComponent<T>()) return *found;
        return AddComponent<T>();
    }
    /// Searches this object and then its subtree, depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && _scene) return nullptr;
        if (T* found = GetComponent<T>()) return found;
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components[index]; }

    /// A copy of the subtree, outside any scene. Handles among the copied objects and components point at the
    /// copies; handles to anything else are kept.
    std::unique_ptr<SceneObject> Clone() const;

private:
    friend class Component;
    friend class Scene;
    friend class World;

    std::unique_ptr<SceneObject> CloneInto(class CloneContext& context) const;
    static void Enable(Component& component);
    static void Disable(Component& component);
    void NotifyChildrenChanged();
    /// Brings the subtree's state in the scene up to date with its flags and its parent.
    void Refresh();
    void Activate();
    void Deactivate();
    void SetScene(Scene* scene);
    std::unique_ptr<SceneObject> Detach();
    std::vector<std::unique_ptr<SceneObject>>& Siblings();
    const std::vector<std::unique_ptr<SceneObject>>& Siblings() const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    mutable glm::mat4 _stampedToWorld{1.0f};
    mutable std::uint64_t _placementStamp = 0;
};

}  // namespace Mitosa
