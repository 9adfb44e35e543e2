// What binding components resolve their paths against: view models, list items, rows and screen canvases.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "binding/property.h"
#include "engine/base/disposable.h"
#include "engine/base/event.h"
#include "engine/base/reflection.h"
#include "engine/scene/component.h"

namespace Mitosa::Binding::Base {

/// A public method of a target found by name, ready to call on that target.
struct BoundMethod {
    const MethodInfo* Info = nullptr;
    void* Object = nullptr;

    explicit operator bool() const { return Info != nullptr; }
    /// False when there is no method or the argument does not fit it.
    bool Invoke(const MethodArgument& argument = {}) const { return Info && Info->Invoke(Object, argument); }
};

/// A path is the exact name of one field of the target that holds a property: private fields and those of base
/// classes count, accessors and nested paths do not.
class IBindingTarget {
public:
    IBindingTarget() = default;
    IBindingTarget(const IBindingTarget&) = default;
    IBindingTarget& operator=(const IBindingTarget&) = delete;
    virtual ~IBindingTarget() = default;

    /// Runs `handler` each time the target has put new property objects in its fields.
    virtual DisposableHandle SubscribeOnForceUpdateProperties(std::function<void()> handler) = 0;
    virtual BoundMethod GetMethod(std::string_view name) = 0;
    /// The property in the field of that name, or null.
    virtual IProperty* GetProperty(std::string_view name) = 0;
    /// For the designers' tools: the bindable names.
    virtual bool Editor_HasProperty(std::string_view name) = 0;
    virtual const std::map<std::string, const FieldInfo*, std::less<>>& Editor_GetPropertiesFlatmap() = 0;

    /// The run-time class of the target and the target as an object of exactly that class, which reflection reads.
    virtual const TypeInfo& TargetType() const = 0;
    virtual void* TargetSelf() = 0;

    REFLECT_INTERFACE(IBindingTarget)
};

/// The target side shared by both bases: lookups through the per-type field map, and the force-update event.
class BindingTargetCommon : public IBindingTarget {
public:
    BindingTargetCommon() = default;
    /// A copy has bindings of its own: none yet.
    BindingTargetCommon(const BindingTargetCommon&) : IBindingTarget() {}
    BindingTargetCommon& operator=(const BindingTargetCommon&) = delete;

    DisposableHandle SubscribeOnForceUpdateProperties(std::function<void()> handler) override;
    BoundMethod GetMethod(std::string_view name) override;
    IProperty* GetProperty(std::string_view name) override;
    bool Editor_HasProperty(std::string_view name) override;
    const std::map<std::string, const FieldInfo*, std::less<>>& Editor_GetPropertiesFlatmap() override;

protected:
    /// Tells every binding of this target to look its property up again.
    void RaiseForceUpdateProperties() { _onForceUpdateProperties.Raise(); }

    REFLECT_CLASS(BindingTargetCommon, (IBindingTarget), (), (), ())

private:
    Event<> _onForceUpdateProperties;
};

/// A plain object that is a target: a view model, a list item. A derived class describes itself with
/// `REFLECT_TARGET` instead of `REFLECT_CLASS`, which also tells the target its run-time class.
class BaseBindingTarget : public BindingTargetCommon {
public:
    /// Runs after each change of the linked scene object; what it throws is logged.
    std::function<void()> OnLinkedSceneObjectChanged;

    /// The scene object that now shows this target (a list row sets it when it is given the item).
    void SetLinkedSceneObject(Handle<SceneObject> object);
    const Handle<SceneObject>& LinkedSceneObject() const { return _linkedSceneObject; }

    /// Raises the force update: after the target has replaced property objects in its fields.
    void ForceUpdateProperties() { RaiseForceUpdateProperties(); }

    REFLECT_CLASS(BaseBindingTarget, (BindingTargetCommon), (ForceUpdateProperties), (), ())

private:
    Handle<SceneObject> _linkedSceneObject;
};

/// A scene component that is a target; the engine knows its class already.
class BaseBindingBehaviourTarget : public Component, public BindingTargetCommon {
public:
    /// Nothing in the code calls it; a designer wires it to a control or an animation event.
    void ForceUpdateProperties() { RaiseForceUpdateProperties(); }

    const TypeInfo& TargetType() const override { return *Type().Reflection; }
    void* TargetSelf() override { return Type().Self(*this); }

    REFLECT_CLASS(BaseBindingBehaviourTarget, (Component, BindingTargetCommon), (ForceUpdateProperties), (), ())
};

}  // namespace Mitosa::Binding::Base

/// `REFLECT_CLASS` for a class derived from `BaseBindingTarget`.
#define REFLECT_TARGET(Class, Bases, Public, Protected, Private) \
    REFLECT_CLASS(Class, Bases, Public, Protected, Private)      \
public:                                                          \
    const ::Mitosa::TypeInfo& TargetType() const override {      \
        return ::Mitosa::TypeInfo::Of<Class>();                  \
    }                                                            \
    void* TargetSelf() override {                                \
        return this;                                             \
    }
