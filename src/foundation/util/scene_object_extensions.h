// Cloning, naming and searching scene objects, and lifting one above the rest of the interface.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/math.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
class Animator;
class SpriteRenderer;
class UIImage;
struct Sprite;
}  // namespace Mitosa

namespace Mitosa::Tools::SceneObjectExtensions {

/// Destroys at the end of the frame.
void Destroy(SceneObject& object);

/// The names of the component's object and its ancestors, root first, joined by "/".
std::string GetFullPath(const Component& component);
std::string GetFullPath(const SceneObject& object);

template <class T>
T* GetOrAddComponent(SceneObject* object) {
    return object ? &object->GetOrAddComponent<T>() : nullptr;
}
template <class T>
T* GetOrAddComponent(Component* component) {
    return component ? &component->Owner().GetOrAddComponent<T>() : nullptr;
}

/// The nearest live component implementing `T` on the object or above it, or null.
template <class T>
T* GetInterfacedComponentInParent(const Component& component) {
    for (SceneObject* object = &component.Owner(); object; object = object->Parent()) {
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

/// Where a spawned copy is placed: under `Parent` (the active scene's roots for null), and, when given, at a
/// world position and rotation.
struct SpawnPlace {
    SceneObject* Parent = nullptr;
    std::optional<Vector3> Position;
    std::optional<Quaternion> Rotation;
};

/// Copies `source` into the scene, inactive so that no hook of the copy runs before it is in place, then activates
/// it when `activated` is set. A throw from the copy's hooks is logged and the copy is still returned. The source
/// is left as it was. Null when `source` is gone.
SceneObject* SpawnObject(const SceneObject* source, const SpawnPlace& place, bool activated);

/// The copy's component `T`, added when missing.
template <class T>
T* Spawn(const SceneObject* source, SceneObject* parent, bool activated) {
    return GetOrAddComponent<T>(SpawnObject(source, {.Parent = parent}, activated));
}
template <class T>
T* Spawn(const Component* source, SceneObject* parent, bool activated) {
    return Spawn<T>(source ? &source->Owner() : nullptr, parent, activated);
}
template <class T>
T* Spawn(const SceneObject* source, Vector3 position, Quaternion rotation, SceneObject* parent, bool activated) {
    return GetOrAddComponent<T>(SpawnObject(source, {parent, position, rotation}, activated));
}
template <class T>
T* Spawn(const Component* source, Vector3 position, Quaternion rotation, SceneObject* parent, bool activated) {
    return Spawn<T>(source ? &source->Owner() : nullptr, position, rotation, parent, activated);
}

/// Destroys every child, last first; the number of children it had.
int DestroyAllChildren(SceneObject& object);
/// The first child whose own active flag is set, or null.
SceneObject* FirstActiveChild(const SceneObject& object);
/// The component `T` of the first active child that has one, or null.
template <class T>
T* FirstActiveChild(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject* child = object.Child(i);
        if (!child->ActiveSelf()) continue;
        if (T* found = child->GetComponent<T>()) return found;
    }
    return nullptr;
}

/// Draws the object's branch over the rest of the interface in the sorting layer "UI" at `order`, and lets it take
/// pointer hits there. An object that already has a canvas of its own is left alone, with an error.
void OverlayOn(SceneObject& object, int order);
/// Undoes `OverlayOn`: removes the object's raycaster, then its canvas.
void OverlayOff(SceneObject& object);

/// Whether the animator's controller has a parameter of that name, or that name hash. False without a controller.
bool HasParameter(Animator& animator, std::string_view name);
bool HasParameter(Animator& animator, int nameHash);

/// The picture's size in world units, times the renderer's world scale; zero without a picture.
Vector2 GetWorldSize(const SpriteRenderer& renderer);
Vector2 GetWorldSize(const Sprite& sprite);
/// The pivot as a fraction of the drawn size on each axis.
Vector2 GetPercentPivot(const SpriteRenderer& renderer);
Vector2 GetPercentPivot(const UIImage& image);

}  // namespace Mitosa::Tools::SceneObjectExtensions
