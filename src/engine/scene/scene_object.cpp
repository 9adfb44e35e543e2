/*
 * Keeps the object tree, its placement and the hooks of its components in step. Changes to flags,
 * parent or scene end in `Refresh`, which compares the wanted state with `_activeInHierarchy` and
 * runs `Activate` or `Deactivate` down the subtree only where they differ. Placement is stored
 * locally and world values are worked out through the parents. Hooks can change the tree while it
 * is being walked, so the loops that call them go by index and check the state again.
 */
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <atomic>

#include "engine/base/log.h"
#include "engine/scene/clone_context.h"
#include "engine/scene/scene.h"
#include "engine/scene/tick_lists.h"
#include "engine/scene/world.h"

namespace Mitosa {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children go first, then the components, newest first, so that nothing sees a half-freed owner.
    while (!_children.empty()) _children.pop_back();
    while (!_components.empty()) _components.pop_back();
}

bool SceneObject::IsPersistent() const {
    return _scene && _scene == &World::Current().PersistentScene();
}

void SceneObject::SetActive(bool active) {
    // Under an inactive parent only the flag changes; hooks wait until the parent becomes active
    // and refreshes its children.
    if (_activeSelf == active) return;
    _activeSelf = active;
    Refresh();
}

void SceneObject::Refresh() {
    // All three must hold: its own flag, a scene and an active parent. The parent's state has to
    // be settled before its children are refreshed.
    const bool active = _activeSelf && _scene && (!_parent || _parent->_activeInHierarchy);
    if (active == _activeInHierarchy) return;
    if (active) {
        Activate();
    } else {
        Deactivate();
    }
}

void SceneObject::Activate() {
    // Set before any hook runs, because `AddComponent` and the children's `Refresh` read it.
    _activeInHierarchy = true;
    // Hooks may add components and children, and may deactivate this object again: stop where they do.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (component.IsDestroying()) continue;
        if (!component._awoken) {
            // Marked before the call and never cleared here, so `Awake` runs once however often
            // the object is reactivated.
            component._awoken = true;
            CallGuarded([&component] { component.Awake(); });
        }
        if (!_activeInHierarchy) return;
        // A component may already be live, for instance when an earlier hook added it and
        // `AddComponent` enabled it.
        if (component._enabled && !component._live) Enable(component);
        if (!_activeInHierarchy) return;
    }
    for (std::size_t i = 0; i < _children.size() && _activeInHierarchy; ++i) _children[i]->Refresh();
}

void SceneObject::Deactivate() {
    // Cleared first, so that the children's `Refresh` below sees an inactive parent and follows.
    _activeInHierarchy = false;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        if (_components[i]->_live) Disable(*_components[i]);
    }
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->Refresh();
}

void SceneObject::Enable(Component& component) {
    // Marked live before the hook: if `OnEnable` deactivates the object, `Deactivate` finds the
    // component live and runs its `OnDisable`.
    component._live = true;
    TickLists::Current().Add(component);
    CallGuarded([&component] { component.OnEnable(); });
}

void SceneObject::Disable(Component& component) {
    // Cleared before the hook, so a nested deactivation does not disable the component twice.
    component._live = false;
    TickLists::Current().Remove(component);
    component.StopAllRoutines();
    CallGuarded([&component] { component.OnDisable(); });
}

// Only sets the pointers of the subtree; the caller runs `Refresh` afterwards for the hooks.
void SceneObject::SetScene(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetScene(scene);
}

SceneObject& SceneObject::Root() {
    SceneObject* root = this;
    while (root->_parent) root = root->_parent;
    return *root;
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_name == name) return child.get();
    }
    return nullptr;
}

// An empty path gives this object, and empty parts are skipped, so "/A//B" works like "A/B". Only
// the first child of each name is followed, with no turning back if the rest of the path is not
// under it.
SceneObject* SceneObject::Find(std::string_view path) {
    SceneObject* at = this;
    while (at && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (!name.empty()) at = at->FindChild(name);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

// Starts with the root's own name, whereas `Find` starts with the children: "Root/A" from here is
// "A" to `Root().Find`.
std::string SceneObject::Path() const {
    std::string path = _name;
    for (const SceneObject* above = _parent; above; above = above->_parent) path = above->_name + "/" + path;
    return path;
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    SceneObject& added = *child;
    child->_parent = this;
    // Parent and scene must be set before `Refresh`, which reads both. This object's components
    // hear of the new child before the child's own hooks run.
    child->SetScene(_scene);
    _children.push_back(std::move(child));
    NotifyChildrenChanged();
    added.Refresh();
    return added;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<SceneObject>(std::move(name)));
}

// Needs a parent or a scene; callers check for that first.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
    return _parent ? _parent->_children : _scene->_roots;
}

const std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
    return _parent ? _parent->_children : _scene->_roots;
}

// Hands ownership to the caller, who must store it or the object is destroyed. Leaves `_scene` and
// the active state as they were; null when neither a parent nor a scene holds the object.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    if (!_parent && !_scene) return nullptr;
    auto& siblings = Siblings();
    const auto at = std::ranges::find_if(siblings, [this](const auto& entry) { return entry.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*at);
    siblings.erase(at);
    SceneObject* oldParent = std::exchange(_parent, nullptr);
    if (oldParent) oldParent->NotifyChildrenChanged();
    return self;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == _parent) return;
    if (!_parent && !_scene) {
        Log::Error("{} has no parent or scene to move it from", _name);
        return;
    }
    // Walks up from the new parent; meeting this object there would close the tree into a loop
    // that owns itself.
    for (const SceneObject* above = parent; above; above = above->_parent) {
        if (above == this) {
            Log::Error("{} cannot move under its own subtree", _name);
            return;
        }
    }
    // Without a scene there is no list of roots to move to.
    if (!parent && !_scene) return;
    // Measured before `Detach`, while the old parents still apply.
    const Vector3 position = WorldPosition();
    const Quaternion rotation = WorldRotation();
    const Vector3 scale = WorldScale();
    Scene* scene = _scene;
    std::unique_ptr<SceneObject> self = Detach();
    if (parent) {
        _parent = parent;
        SetScene(parent->_scene);
        parent->_children.push_back(std::move(self));
        parent->NotifyChildrenChanged();
    } else {
        scene->_roots.push_back(std::move(self));
    }
    if (keepWorldPlacement) {
        // `_parent` is already the new one, so this converts into its space.
        SetWorldPosition(position);
        const Quaternion above = parent ? parent->WorldRotation() : Quaternion(1, 0, 0, 0);
        // World rotation is parent × local, so the parent's inverse goes on the left.
        _localRotation = glm::inverse(above) * rotation;
        const Vector3 aboveScale = parent ? parent->WorldScale() : Vector3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives 3 locally. An axis the parent scales
        // to zero gets 0 instead of a division by zero.
        _localScale =
            Vector3(aboveScale.x != 0 ? scale.x / aboveScale.x : 0, aboveScale.y != 0 ? scale.y / aboveScale.y : 0,
                    aboveScale.z != 0 ? scale.z / aboveScale.z : 0);
    }
    // Moving between two active parents changes no state, so no enable or disable hooks run.
    Refresh();
}

int SceneObject::SiblingIndex() const {
    if (!_parent && !_scene) return 0;
    const auto& siblings = Siblings();
    const auto at = std::ranges::find_if(siblings, [this](const auto& entry) { return entry.get() == this; });
    return static_cast<int>(at - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    if (!_parent && !_scene) return;
    auto& siblings = Siblings();
    const int last = static_cast<int>(siblings.size()) - 1;
    // Negative or too large means last, which is how `SetAsLastSibling` passes -1.
    const int target = index < 0 || index > last ? last : index;
    const int current = SiblingIndex();
    if (target == current) return;
    auto from = siblings.begin() + current;
    auto to = siblings.begin() + target;
    if (current < target) {
        // Moving A from 0 to 2 in A B C D rotates the first three and gives B C A D.
        std::rotate(from, from + 1, to + 1);
    } else {
        // Moving D from 3 to 1 rotates the last three and gives A D B C.
        std::rotate(to, from, from + 1);
    }
    if (_parent) _parent->NotifyChildrenChanged();
}

void SceneObject::NotifyChildrenChanged() {
    if (!_activeInHierarchy) return;
    // By index, because a hook may add components and reallocate the list.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (component._live) CallGuarded([&component] { component.OnChildrenChanged(); });
    }
}

void SceneObject::NotifyRectSizeChanged() {
    if (!_activeInHierarchy) return;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& component = *_components[i];
        if (component._live) CallGuarded([&component] { component.OnRectSizeChanged(); });
    }
}

namespace {

/// Translation × rotation × scale, written out: every frame asks this of each drawn object and its parents.
glm::mat4 Placement(Vector3 position, Quaternion rotation, Vector3 scale) {
    glm::mat4 matrix(1.0f);
    // The unrotated case gives the same matrix without the conversion.
    if (rotation == Quaternion(1.0f, 0.0f, 0.0f, 0.0f)) {
        matrix[0][0] = scale.x;
        matrix[1][1] = scale.y;
        matrix[2][2] = scale.z;
    } else {
        const glm::mat3 turn = glm::mat3_cast(rotation);
        // Scaling the columns of the rotation applies the scale first and the rotation after it.
        matrix[0] = glm::vec4(turn[0] * scale.x, 0.0f);
        matrix[1] = glm::vec4(turn[1] * scale.y, 0.0f);
        matrix[2] = glm::vec4(turn[2] * scale.z, 0.0f);
    }
    matrix[3] = glm::vec4(position, 1.0f);
    return matrix;
}

/// `outer` × `inner` for two placements, whose last rows are both (0, 0, 0, 1).
glm::mat4 Compose(const glm::mat4& outer, const glm::mat4& inner) {
    glm::mat4 result;
    for (int column = 0; column < 3; ++column) {
        result[column] = outer[0] * inner[column].x + outer[1] * inner[column].y + outer[2] * inner[column].z;
    }
    // The inner position goes through the outer axes, then the outer position is added: 1 inside
    // an outer scale of 2 at 10 lands at 2 × 1 + 10 = 12.
    result[3] = outer[0] * inner[3].x + outer[1] * inner[3].y + outer[2] * inner[3].z + outer[3];
    return result;
}

}  // namespace

glm::mat4 SceneObject::LocalToWorld() const {
    glm::mat4 matrix = Placement(_localPosition, _localRotation, _localScale);
    // Each parent goes on the left, from the nearest up to the root; nothing is remembered.
    for (const SceneObject* above = _parent; above; above = above->_parent) {
        matrix = Compose(Placement(above->_localPosition, above->_localRotation, above->_localScale), matrix);
    }
    return matrix;
}

const glm::mat4& SceneObject::LocalToWorld(std::uint64_t stamp) const {
    // A matching stamp returns the stored matrix even if the object has moved since, so take a new
    // stamp after any move. The returned reference is to that stored matrix, which the next stamp
    // overwrites.
    if (_placementStamp != stamp) {
        const glm::mat4 local = Placement(_localPosition, _localRotation, _localScale);
        _stampedToWorld = _parent ? Compose(_parent->LocalToWorld(stamp), local) : local;
        _placementStamp = stamp;
    }
    return _stampedToWorld;
}

std::uint64_t SceneObject::NewPlacementStamp() {
    static std::atomic<std::uint64_t> last{0};
    // The first stamp is 1, so it never matches the 0 that new objects start with.
    return ++last;
}

Quaternion SceneObject::WorldRotation() const {
    return _parent ? _parent->WorldRotation() * _localRotation : _localRotation;
}

Vector3 SceneObject::WorldScale() const {
    return _parent ? _parent->WorldScale() * _localScale : _localScale;
}

Vector3 SceneObject::WorldPosition() const {
    return _parent ? Vector3(_parent->LocalToWorld() * glm::vec4(_localPosition, 1.0f)) : _localPosition;
}

void SceneObject::SetWorldPosition(Vector3 position) {
    // Undoes the parent's matrix: world 16 under a parent at 10 with scale 2 becomes local 3.
    _localPosition = _parent ? Vector3(glm::inverse(_parent->LocalToWorld()) * glm::vec4(position, 1.0f)) : position;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component, const ComponentType& type) {
    Component& added = *component;
    // Owner and type are in place before `Awake`, which may use them. On an inactive object the
    // hooks wait for `Activate`.
    added._owner = this;
    added._type = &type;
    _components.push_back(std::move(component));
    if (_activeInHierarchy) {
        added._awoken = true;
        CallGuarded([&added] { added.Awake(); });
        // `Awake` may have deactivated the object, disabled or destroyed the component, or already
        // made it live, so everything is checked again.
        if (_activeInHierarchy && added._enabled && !added._live && !added.IsDestroying()) Enable(added);
    }
    return added;
}

std::unique_ptr<SceneObject> SceneObject::Clone() const {
    CloneContext context;
    std::unique_ptr<SceneObject> copy = CloneInto(context);
    // Only after the whole subtree is copied, since a handle may point at an object that is copied
    // later than its holder.
    context.Redirect();
    return copy;
}

std::unique_ptr<SceneObject> SceneObject::CloneInto(CloneContext& context) const {
    auto copy = std::make_unique<SceneObject>(_name);
    copy->_tag = _tag;
    copy->_layer = _layer;
    copy->_activeSelf = _activeSelf;
    copy->_localPosition = _localPosition;
    copy->_localRotation = _localRotation;
    copy->_localScale = _localScale;
    // Records each original with its copy, which is what `Redirect` needs to find the new targets.
    context.Map(*this, *copy);
    for (const auto& component : _components) {
        if (component->IsDestroying()) continue;
        if (!component->_type->Clone) {
            Log::Error("{} cannot be copied: the copy of {} goes without it", component->_type->Name, Path());
            continue;
        }
        std::unique_ptr<Component> made = component->_type->Clone(*component);
        context.Map(*component, *made);
        made->_owner = copy.get();
        made->_type = component->_type;
        copy->_components.push_back(std::move(made));
    }
    for (const auto& child : _children) {
        if (child->IsDestroying()) continue;
        std::unique_ptr<SceneObject> made = child->CloneInto(context);
        // Linked directly: the copy has no scene, so there are no hooks to run.
        made->_parent = copy.get();
        copy->_children.push_back(std::move(made));
    }
    return copy;
}

}  // namespace Mitosa
