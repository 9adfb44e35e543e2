// Calls that a designer wires in a template: "Panel:SetActive(false); Panel/Label:Caption.SetText(Ready)".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/reflection.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Binding {

/// Calls separated by ";". Each is `path:Class.Method(argument)`: the path leads from the owner's object to the
/// object called (empty for the object itself), `Class` names a component on it and `Method` one of that class's
/// described public methods with no argument or one bool, number or text; `path:SetActive(bool)` switches the object
/// itself. The argument is read for the method's kind when the list is parsed. The objects are looked up at each
/// call, so a call whose object or component is gone does nothing.
class CallList {
public:
    /// Reads `text`; each call that cannot be read, or names no such method, is logged with `where` and skipped.
    void Parse(std::string_view text, std::string_view where);
    void Invoke(SceneObject& owner) const;
    bool IsEmpty() const { return _calls.empty(); }

private:
    struct Call {
        std::string Path;
        /// Null for the object's own `SetActive`.
        const TypeInfo* Class = nullptr;
        const MethodInfo* Method = nullptr;
        MethodArgument Argument;
    };

    std::vector<Call> _calls;
};

}  // namespace Mitosa::Binding
