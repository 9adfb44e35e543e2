// The behaviour attached to a scene object, with its lifecycle hooks and its routines.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/task.h"
#include "engine/scene/component_type.h"
#include "engine/scene/handle.h"
#include "engine/scene/object.h"

namespace Mitosa {

class SceneObject;

/// Identifies a routine of one component; 0 is none.
using RoutineId = std::uint32_t;

/// Owned by its scene object. The hooks run on the main thread, in this order over a component's life: `Awake`
/// once, the first time its object is active in the scene (after the whole subtree it came with exists);
/// `OnEnable` and `OnDisable` each time it becomes active and enabled or stops being so; `Start` once, before its
/// first tick; the ticks while active and enabled; `OnDestroy` at the end of the frame it is destroyed in, only if
/// `Awake` ran. A copy keeps the derived class's fields and the enabled flag, and nothing of the scene's state.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    SceneObject& Owner() const { return *_owner; }
    const ComponentType& Type() const { return *_type; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the scene: the hooks of a live component run.
    bool IsActiveAndEnabled() const { return _live; }

    /// Owns `routine`, which has already run to its first wait. It ends when it finishes, is stopped, or the
    /// component is disabled or destroyed.
    RoutineId StartRoutine(Task<> routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    /// Routines that have not finished.
    int RunningRoutineCount() const;

    REFLECT_CLASS(Component, (Object), (), (), ())

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDestroy() {}
    /// The size of the object's rectangle changed; the layout calls it.
    virtual void OnRectSizeChanged() {}
    /// A child of the object was added, removed or moved among its siblings.
    virtual void OnChildrenChanged() {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class TickLists;
    friend class World;

    struct Routine {
        RoutineId Id;
        Task<> Running;
    };

    static constexpr std::size_t kListCount = 4;
    static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

    SceneObject* _owner = nullptr;
    const ComponentType* _type = nullptr;
    std::vector<Routine> _routines;
    RoutineId _lastRoutine = 0;
    std::size_t _listIndex[kListCount] = {kNotListed, kNotListed, kNotListed, kNotListed};
    bool _enabled = true;
    bool _live = false;
    bool _awoken = false;
    bool _started = false;
};

}  // namespace Mitosa

namespace Mitosa {
namespace Detail {

/// Whether a hook was declared by `Component` itself. Deducing the class from the member pointer picks the hook out of
/// an overload set too, so a component may add a method of the same name with other parameters.
template <class C>
constexpr bool IsComponentsOwn(void (C::*)()) {
    return std::is_same_v<C, Component>;
}

/// Names the hooks from inside a derived class, so that overrides declared protected are seen as well.
template <class T>
struct TickProbe : T {
    static constexpr Ticks Overridden() {
        Ticks ticks = Ticks::None;
        if constexpr (!IsComponentsOwn(&TickProbe::Update)) ticks = ticks | Ticks::Update;
        if constexpr (!IsComponentsOwn(&TickProbe::LateUpdate)) ticks = ticks | Ticks::LateUpdate;
        if constexpr (!IsComponentsOwn(&TickProbe::FixedUpdate)) ticks = ticks | Ticks::FixedUpdate;
        return ticks;
    }
};

}  // namespace Detail

template <class T>
const ComponentType& ComponentTypeOf() {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_final_v<T>, "The scene reads a component's hooks through a class derived from it");
    static const ComponentType type = [] {
        ComponentType made;
        made.Reflection = &TypeInfo::Of<T>();
        made.Name = made.Reflection->Name();
        made.Self = [](Component& component) -> void* { return static_cast<T*>(&component); };
        made.Overridden = Detail::TickProbe<T>::Overridden();
        if constexpr (std::is_copy_constructible_v<T>) {
            made.Clone = [](const Component& original) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(original));
            };
        }
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            made.Create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
        return made;
    }();
    return type;
}

}  // namespace Mitosa
