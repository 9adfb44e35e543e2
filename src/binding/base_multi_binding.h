// The base of components that combine several properties of a view model.
#pragma once

#include <string>
#include <vector>

#include "binding/binding_target.h"
#include "binding/property.h"
#include "engine/base/disposable.h"
#include "engine/scene/component.h"

namespace Mitosa::Core::Bindings::Components {

using Binding::Base::IBindingTarget;
using Binding::Base::IProperty;

/// `Paths` lists field names separated by commas or spaces. Climbing from its own object, the component asks the
/// first binding target of each object for the paths it has not found yet, and stops once all are found, so
/// different paths may come from different levels; no kind is tested. The target it remembers is the last one it
/// asked, and only that target's force update captures the properties again. A path found nowhere is logged with
/// the object's path, and its slot stays empty and unbound.
class BaseMultiBinding : public Component {
public:
    BaseMultiBinding() = default;
    /// A copy keeps the designer's settings and binds on its own when it wakes.
    BaseMultiBinding(const BaseMultiBinding& other) : Component(other), Paths(other.Paths) {}
    BaseMultiBinding& operator=(const BaseMultiBinding&) = delete;
    ~BaseMultiBinding() override { Unbind(); }

    std::string Paths;

    const std::vector<IProperty*>& Properties() const { return _properties; }
    IBindingTarget* Target() const { return _target; }
    bool AllCollected() const;
    std::string GetFullPath() const;

    REFLECT_CLASS(BaseMultiBinding, (Component), (Paths), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;
    /// One of the properties changed; `index` is its slot.
    virtual void OnValueChanged(IProperty& property, int index) = 0;
    virtual void OnForceUpdate();
    /// The properties were captured and bound: show the first state here.
    virtual void OnValueCaptured() {}

    void CaptureProperties();
    void Bind();
    void Unbind();

private:
    void GrabProperties(IBindingTarget& target, std::vector<bool>& found);

    std::vector<std::string> _paths;
    std::vector<IProperty*> _properties;
    std::vector<DisposableHandle> _handlers;
    IBindingTarget* _target = nullptr;
    DisposableHandle _forceUpdate;
};

}  // namespace Mitosa::Core::Bindings::Components
