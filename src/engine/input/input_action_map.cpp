/*
 * Runs a group of actions through enabling, updates and disabling, and passes their phase changes
 * to one listener. Update resolves stale bindings, lets each action read and advance, and hands
 * the resulting steps one by one to Notify, which sets the phase before calling the listener. The
 * listener may disable or destroy the map during that call, so the notifying loops hold their own
 * copy of `_alive`, which is checked before a member is touched again.
 */
#include "engine/input/input_action_map.h"

#include <stdexcept>

#include "engine/base/frame_time.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/input/input_action_set.h"
#include "engine/input/input_system.h"

namespace Mitosa {

InputActionMap::InputActionMap(InputActionSet& set, std::string name) : _set(&set), _name(std::move(name)) {}

// `_system` is weak, so a map that outlives the input system just skips the removal.
InputActionMap::~InputActionMap() {
    *_alive = false;
    if (!_enabled) return;
    if (const auto system = _system.lock()) (*system)->RemoveEnabled(*this);
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : _actions) {
        if (action->Name() == name) return action.get();
    }
    return nullptr;
}

InputAction& InputActionMap::Action(std::string_view name) const {
    if (InputAction* found = FindAction(name)) return *found;
    throw std::out_of_range("The input map " + _name + " has no action " + std::string(name));
}

InputAction& InputActionMap::AddAction(std::string name, InputActionType type, InputValueType valueType,
                                       bool checkInitialState) {
    _actions.push_back(std::make_unique<InputAction>(*this, std::move(name), type, valueType, checkInitialState));
    Invalidate();
    return *_actions.back();
}

void InputActionMap::Enable() {
    if (_enabled) return;
    InputSystem& system = InputSystem::Current();
    _system = system._self;
    _enabled = true;
    system.AddEnabled(*this);
    // Forces a lookup even when the device generation has not moved, which picks up bindings added
    // since the last one. It must come before the actions' Enable, which reads the controls.
    Invalidate();
    ResolveIfStale();
    for (const auto& action : _actions) action->Enable();
}

void InputActionMap::Disable() {
    if (!_enabled) return;
    // Cleared before any cancel goes out, so that Notify settles each action in Disabled instead
    // of Waiting.
    _enabled = false;
    if (const auto system = _system.lock()) (*system)->RemoveEnabled(*this);
    const std::shared_ptr<bool> alive = _alive;
    // By index and checked each time: a listener may enable the map again or destroy it.
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        InputAction& action = *_actions[i];
        if (!action.Disable()) continue;
        Notify(action, InputActionPhase::Canceled, alive);
        // If the listener enabled the map again, the remaining actions are freshly enabled, and
        // going on would disable them.
        if (!*alive || _enabled) return;
    }
}

void InputActionMap::ResolveIfStale() {
    const auto system = _system.lock();
    if (!system) return;
    InputDevices& devices = (*system)->Devices();
    if (_resolvedGeneration == devices.Generation()) return;
    _resolvedGeneration = devices.Generation();
    for (const auto& action : _actions) action->Resolve(devices, _set->BindingMask());
}

bool InputActionMap::Notify(InputAction& action, InputActionPhase phase, const std::shared_ptr<bool>& alive) {
    action._phase = phase;
    if (phase == InputActionPhase::Performed) {
        if (const FrameTime* time = Services::Find<FrameTime>()) action._performedFrame = time->FrameCount;
    }
    if (IInputActionListener* listener = _listener) {
        const FrameTime* time = Services::Find<FrameTime>();
        const InputActionContext context(action, phase, action._value, time ? time->UnscaledTime : 0.0);
        CallGuarded([&] { listener->OnAction(context); });
    }
    if (!*alive) return false;
    // A Disable or Enable within the call may already have set another phase; only an action still
    // at Canceled is moved on.
    if (phase == InputActionPhase::Canceled && action._phase == InputActionPhase::Canceled) {
        action._phase = _enabled ? InputActionPhase::Waiting : InputActionPhase::Disabled;
    }
    return _enabled;
}

void InputActionMap::Update() {
    const std::shared_ptr<bool> alive = _alive;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        // A listener may plug or unplug a device (an on-screen control) before the next action reads.
        ResolveIfStale();
        InputAction& action = *_actions[i];
        const InputAction::Steps steps = action.Advance(action.Read());
        for (int step = 0; step < steps.Count; ++step) {
            if (!Notify(action, steps.Phases[step], alive)) return;
        }
    }
}

}  // namespace Mitosa
