// An action of a map: a named input, such as "Move" or "Shoot", fed by any number of bindings.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/input_composite.h"
#include "engine/input/input_value.h"

namespace Mitosa {

class InputActionMap;
class InputDevices;

/// A value action reports every change of its value; a button action reports presses.
enum class InputActionType : std::uint8_t { Value, Button };
/// What an action reads from a plain control: a number (`Button`, `Axis`), a vector, or (`Any`) whatever the
/// control or composite holds.
enum class InputValueType : std::uint8_t { Any, Button, Axis, Vector2 };
/// `Disabled` while its map is; `Canceled` is seen only by the listener, after which the action waits again.
enum class InputActionPhase : std::uint8_t { Disabled, Waiting, Started, Performed, Canceled };

/// One source of an action: a control path, or a composite with paths for its parts. A path that names a layout
/// reaches every device of that layout, so "<Gamepad>/leftStick" reads every gamepad plugged in.
struct InputBinding {
    std::string Path;
    /// A composite binding's own name, such as "WASD".
    std::string Name;
    /// The control schemes it belongs to, which a binding mask selects.
    std::vector<std::string> Groups;
    std::unique_ptr<IInputComposite> Composite;
    /// Per part of the composite, in the composite's order.
    std::vector<std::vector<std::string>> PartPaths;

    bool IsComposite() const { return Composite != nullptr; }
};

/// Owned by its map. Its phase and value change only in the input step, or when its map is enabled or disabled.
/// A value action goes Started and Performed when its value leaves rest, Performed again at every change, and is
/// Canceled when it comes back to rest. A button action is Started when actuated at all, Performed each time it is
/// pushed past the press point (a tap that begins and ends between two frames counts), and Canceled at rest.
/// Without the initial-state check, a control already away from rest when the map is enabled counts only once it
/// has changed (a value) or been let go (a button).
class InputAction {
public:
    InputAction(InputActionMap& map, std::string name, InputActionType type, InputValueType valueType,
                bool checkInitialState);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _name; }
    InputActionType Type() const { return _type; }
    InputValueType ValueType() const { return _valueType; }
    bool ChecksInitialState() const { return _checkInitialState; }
    InputActionMap& Map() const { return *_map; }
    const std::vector<InputBinding>& Bindings() const { return _bindings; }

    InputActionPhase Phase() const { return _phase; }
    bool IsInProgress() const { return _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed; }
    /// The value as of this frame's input step. Reading it as another type than the one it holds throws.
    template <class T>
    T ReadValue() const {
        return _value.Get<T>();
    }
    const InputValue& Value() const { return _value; }
    float Magnitude() const { return _magnitude; }
    /// Performed in the input step of the running frame.
    bool WasPerformedThisFrame() const;

    void AddBinding(InputBinding binding);

private:
    friend class InputActionMap;

    struct Reading {
        InputValue Value;
        float Magnitude = 0;
        bool AnyPressed = false;
        bool AnyReleased = false;
    };
    struct ResolvedBinding {
        std::vector<const InputControl*> Controls;
        CompositeParts::Controls Parts;
        bool Live = true;
    };
    static constexpr int kMaxSteps = 3;
    struct Steps {
        InputActionPhase Phases[kMaxSteps];
        int Count = 0;
        void Add(InputActionPhase phase) { Phases[Count++] = phase; }
    };

    void Resolve(InputDevices& devices, const std::string& mask);
    Reading Read() const;
    InputValue ControlValue(const InputControl& control) const;
    InputValue RestValue() const;
    /// Takes this frame's reading and says which notifications it makes.
    Steps Advance(const Reading& reading);
    Steps AdvanceValue(const Reading& reading);
    Steps AdvanceButton(const Reading& reading);
    void Enable();
    /// True when a cancel should be reported.
    bool Disable();

    InputActionMap* _map;
    std::string _name;
    InputActionType _type;
    InputValueType _valueType;
    bool _checkInitialState;
    std::vector<InputBinding> _bindings;
    std::vector<ResolvedBinding> _resolved;

    InputActionPhase _phase = InputActionPhase::Disabled;
    InputValue _value;
    float _magnitude = 0;
    /// Waits for the control to change, or to be let go, before it counts: set when enabled while actuated.
    bool _waitForChange = false;
    InputValue _baseline;
    std::int64_t _performedFrame = -1;
};

/// What a listener is told: which action, in which phase, with the value at that moment.
class InputActionContext {
public:
    InputActionContext(InputAction& action, InputActionPhase phase, InputValue value, double time)
        : _action(&action), _phase(phase), _value(value), _time(time) {}

    InputAction& Action() const { return *_action; }
    InputActionPhase Phase() const { return _phase; }
    bool Started() const { return _phase == InputActionPhase::Started; }
    bool Performed() const { return _phase == InputActionPhase::Performed; }
    bool Canceled() const { return _phase == InputActionPhase::Canceled; }
    template <class T>
    T ReadValue() const {
        return _value.Get<T>();
    }
    /// Unscaled seconds.
    double Time() const { return _time; }

private:
    InputAction* _action;
    InputActionPhase _phase;
    InputValue _value;
    double _time;
};

/// Receives the start, performed and cancel notifications of every action of one map.
class IInputActionListener {
public:
    virtual ~IInputActionListener() = default;
    virtual void OnAction(const InputActionContext& context) = 0;
};

}  // namespace Mitosa
