// The common part of every binding component: find a property by path, follow it, show it, let it go.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "binding/binding_target.h"
#include "binding/property.h"
#include "engine/base/disposable.h"
#include "engine/scene/component.h"

namespace Mitosa::Core::Bindings::Components {

using Binding::Base::IBindingTarget;
using Binding::Base::IProperty;

/// A component on a widget that names one property of a view model by its field name (`Path`). When it wakes it
/// climbs from its own object to the root, asks every binding target on each object, and takes the first property
/// of that name that it accepts; it then shows the value at once (a command only when raised) and on every change,
/// and looks the property up again when its target says that it replaced its properties. A path that resolves to
/// nothing is logged once with the object's path and leaves the component inert. The target and its properties
/// are expected to outlive the binding (models outlive their screens); the subscriptions are safe either way.
class BaseBindingCore : public Component {
public:
    BaseBindingCore() = default;
    /// A copy (a cloned row) keeps the designer's settings and binds on its own when it wakes.
    BaseBindingCore(const BaseBindingCore& other) : Component(other), Path(other.Path) {}
    BaseBindingCore& operator=(const BaseBindingCore&) = delete;
    /// Lets go of its subscriptions even when it dies without its destruction hook.
    ~BaseBindingCore() override;

    std::string Path;

    const std::string& PropertyName() const { return Path; }
    IProperty* Property() const { return _property; }
    IBindingTarget* Target() const { return _target; }

    /// The names of the objects from the root down to this one, joined by "/".
    std::string GetFullPath() const;

    /// The first property of that path, climbing from this object, that is a `T` (for the component's own lookup:
    /// that `IsPropertyValid` accepts); an error in the log when there is none.
    template <class T>
    std::pair<IBindingTarget*, T*> FindProperty(std::string_view path) {
        const auto [target, found] =
            FindWith(path, [](IProperty& property) { return dynamic_cast<T*>(&property) != nullptr; });
        return {target, dynamic_cast<T*>(found)};
    }

    REFLECT_CLASS(BaseBindingCore, (Component), (Path), (), ())

protected:
    virtual bool EmptyPathAllowed() const { return false; }
    void Awake() override;
    void OnDestroy() override;
    /// The handler of every change of the property.
    virtual void OnPropertyValueUpdated();
    virtual void OnForceUpdate();
    /// Shows the value; derived classes say how.
    virtual void OnValueUpdated() {}
    virtual bool IsPropertyValid(IProperty* property) const { return property != nullptr; }
    /// Follows the property's changes; with `total`, the target's force update as well.
    virtual void Bind(bool total);
    virtual void Unbind(bool total);

    void UpdateProperty();
    bool FindTarget();
    void SetProperty(IProperty* property) { _property = property; }

private:
    std::pair<IBindingTarget*, IProperty*> FindWith(std::string_view path, const std::function<bool(IProperty&)>& fits);

    IProperty* _property = nullptr;
    IBindingTarget* _target = nullptr;
    DisposableHandle _valueChanged;
    DisposableHandle _forceUpdate;
};

/// A binding that accepts only properties of kind `T`: a nearer property of the same name and another kind is
/// passed over for a farther one. `BaseBinding<>` accepts any property.
template <class T = IProperty>
class BaseBinding : public BaseBindingCore {
public:
    /// The property as a `T`, or null.
    T* TypedProperty() const { return dynamic_cast<T*>(Property()); }

    REFLECT_CLASS(BaseBinding, (BaseBindingCore), (), (), ())

protected:
    bool IsPropertyValid(IProperty* property) const override { return dynamic_cast<T*>(property) != nullptr; }
};

}  // namespace Mitosa::Core::Bindings::Components
