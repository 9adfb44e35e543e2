// A named group of actions that is enabled and disabled together and reports to one listener.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_action.h"

namespace Mitosa {

class InputActionSet;
class InputSystem;

/// Owned by its set. While enabled, the input step updates its actions in their order and tells the listener of
/// each change. The listener may enable or disable maps, replace itself, or destroy the whole set from inside a
/// notification: the map stops notifying as soon as it is disabled or gone.
class InputActionMap {
public:
    InputActionMap(InputActionSet& set, std::string name);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& Name() const { return _name; }
    InputActionSet& Set() const { return *_set; }
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }
    InputAction* FindAction(std::string_view name) const;
    /// Throws when there is no such action: the program names its actions.
    InputAction& Action(std::string_view name) const;
    InputAction& AddAction(std::string name, InputActionType type, InputValueType valueType, bool checkInitialState);

    bool Enabled() const { return _enabled; }
    /// Takes the state of the controls as it is now, so that a key held since before does not press at once.
    void Enable();
    /// Cancels the actions in progress, telling the listener, and leaves every action disabled.
    void Disable();

    /// The one listener of the map; a new one, or null, takes the previous one's place. The listener must be
    /// replaced or the map disabled before the listener is destroyed.
    void SetCallbacks(IInputActionListener* listener) { _listener = listener; }
    IInputActionListener* Callbacks() const { return _listener; }

private:
    friend class InputSystem;
    friend class InputActionSet;

    /// Called by the input step.
    void Update();
    void ResolveIfStale();
    void Invalidate() { _resolvedGeneration = 0; }
    /// Tells the listener; false when the map went away or was disabled meanwhile.
    bool Notify(InputAction& action, InputActionPhase phase, const std::shared_ptr<bool>& alive);

    InputActionSet* _set;
    std::string _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
    IInputActionListener* _listener = nullptr;
    bool _enabled = false;
    std::uint64_t _resolvedGeneration = 0;
    std::weak_ptr<InputSystem*> _system;
    /// Cleared by the destructor, so that a delivery under way can tell that the map is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Mitosa
