// A set of action maps with its control schemes, as read from a JSON text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_action_map.h"

namespace Mitosa {

/// A named group of bindings, with the kinds of device it needs.
struct InputControlScheme {
    std::string Name;
    /// Layout names: "Mouse", "Touchscreen", "Gamepad", "Keyboard".
    std::vector<std::string> Devices;
};

struct InputSetResult;

/// Owns its maps; destroying the set disables them without notifying anyone. A binding mask limits every map to
/// the bindings of one group; with none, every binding is live.
class InputActionSet {
public:
    explicit InputActionSet(std::string name);
    ~InputActionSet();
    InputActionSet(const InputActionSet&) = delete;
    InputActionSet& operator=(const InputActionSet&) = delete;

    /// Reads a set written as JSON; composites are looked up among those registered with the running engine's
    /// input system. A mistake is an error naming where it is, and no set.
    static InputSetResult Load(std::string_view json);

    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return _maps; }
    InputActionMap* FindMap(std::string_view name) const;
    /// Throws when there is no such map.
    InputActionMap& Map(std::string_view name) const;
    /// "map/action", or an action name that is unique in the set.
    InputAction* FindAction(std::string_view path) const;
    InputActionMap& AddMap(std::string name);

    void Enable();
    void Disable();

    /// Only bindings of `group` are live; an empty text makes all of them live again.
    void SetBindingMask(std::string group);
    const std::string& BindingMask() const { return _bindingMask; }

    const std::vector<InputControlScheme>& ControlSchemes() const { return _schemes; }
    const InputControlScheme* FindControlScheme(std::string_view name) const;
    void AddControlScheme(InputControlScheme scheme) { _schemes.push_back(std::move(scheme)); }

private:
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _schemes;
    std::string _bindingMask;
};

/// The set read, or what was wrong with the text.
struct InputSetResult {
    std::unique_ptr<InputActionSet> Set;
    std::string Error;

    bool Ok() const { return Set != nullptr; }
    explicit operator bool() const { return Ok(); }
};

}  // namespace Mitosa
