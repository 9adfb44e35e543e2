// One component of a class per engine, reached through `T::Instance()`.
#pragma once

#include <fmt/format.h>

#include <exception>

#include "engine/base/log.h"
#include "engine/base/reflection.h"
#include "engine/base/services.h"
#include "engine/scene/application.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/log/prod.h"
#include "foundation/types/always_accessible_on_quit.h"
#include "foundation/types/utils_root_object.h"

namespace Mitosa::Tools {

/// What would be static per class: it belongs to the running engine, so a new engine starts afresh.
template <class T>
struct SingletonState {
    bool IsQuitting = false;
    bool IsInitialized = false;
    Handle<T> Registered;
};

/// The first `T` that wakes registers itself; a later one destroys its own object. Asking for the instance when
/// none is registered makes a host object named after `T` under "Utils[TEMP]" (a `T` found in the scene that is not
/// registered is destroyed and replaced). Once the application quits, the instance is withheld unless `T` is
/// `IAlwaysAccessibleOnQuit`. A subclass that overrides `Awake`, `OnDestroy` or `OnApplicationQuit` calls these.
template <class T>
class ComponentSingleton : public Component {
public:
    static T* Instance() {
        SingletonState<T>& state = State();
        if (IsQuitting(state)) return Accessible(state.Registered.Get());
        if (T* registered = state.Registered.Get()) return registered;
        return CreateInstance();
    }

    static bool HasInstance() {
        SingletonState<T>& state = State();
        if (IsQuitting(state)) return Accessible(state.Registered.Get()) != nullptr;
        return static_cast<bool>(state.Registered);
    }

    REFLECT_CLASS(ComponentSingleton, (Component), (), (), ())

protected:
    virtual void Initialization() {}
    virtual void Finalization() {}

    void Awake() override {
        SingletonState<T>& state = State();
        T* self = static_cast<T*>(this);
        if (T* registered = state.Registered.Get(); registered && registered != self) {
            Mitosa::Destroy(Owner());
            return;
        }
        state.Registered = self;
        if (!state.IsInitialized) {
            try {
                Initialization();
            } catch (...) {
                Prod::LogException();
            }
            state.IsInitialized = true;
        }
    }

    void OnDestroy() override {
        SingletonState<T>& state = State();
        if (state.Registered.Get() != static_cast<T*>(this)) return;
        try {
            Finalization();
        } catch (...) {
            Prod::LogException();
        }
        state.IsInitialized = false;
        state.Registered = nullptr;
    }

    void OnApplicationQuit() override { State().IsQuitting = true; }

private:
    static SingletonState<T>& State() { return Services::Get<SingletonState<T>>(); }

    /// The application's own flag counts too, so that nothing is made while the game shuts down even when no
    /// instance was there to hear the quit.
    static bool IsQuitting(const SingletonState<T>& state) {
        return state.IsQuitting || Application::Current().IsQuitting();
    }

    static T* Accessible(T* instance) { return dynamic_cast<IAlwaysAccessibleOnQuit*>(instance) ? instance : nullptr; }

    static T* CreateInstance() {
        SingletonState<T>& state = State();
        if (T* registered = state.Registered.Get()) return registered;
        const std::string& name = TypeInfo::Of<T>().Name();
        T* found = nullptr;
        try {
            found = World::Current().FindObjectOfType<T>();
        } catch (...) {
            Prod::Log(DescribeException(std::current_exception()));
        }
        if (found) {
            found->Owner().SetActive(false);
            Mitosa::Destroy(found->Owner());
            Prod::Print(AlertLevel::Warning, "Singleton", "Force creating " + name);
        } else {
            Prod::Print(AlertLevel::Notify, "Singleton", "Creating " + name);
        }
        SceneObject& host = UtilsRootObject::GetTemp(name);
        host.SetActive(false);
        T& made = host.AddComponent<T>();
        state.Registered = &made;
        host.SetActive(true);
        return state.Registered.Get();
    }
};

}  // namespace Mitosa::Tools
