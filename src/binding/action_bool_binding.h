// A condition that runs calls wired in the template when it flips.
#pragma once

#include <string>

#include "binding/bool_binding.h"
#include "binding/call_list.h"

namespace Mitosa::Core::Bindings::Components {

/// Runs `TrueAction` when the decision becomes true and `FalseAction` when it becomes false (the first decision
/// included). Both are call lists (see `CallList`), read when the component wakes.
class ActionBoolBinding : public BoolBinding {
public:
    std::string TrueAction;
    std::string FalseAction;

    REFLECT_CLASS(ActionBoolBinding, (BoolBinding), (TrueAction, FalseAction), (), ())

protected:
    void Awake() override;
    void OnValueUpdated() override;

private:
    Binding::CallList _true;
    Binding::CallList _false;
};

}  // namespace Mitosa::Core::Bindings::Components
