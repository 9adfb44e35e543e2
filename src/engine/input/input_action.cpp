/*
 * Turns the state of bound controls into an action's value and phase changes. Resolve looks up the
 * controls behind each binding, Read picks the strongest of them for this frame, and Advance
 * compares that reading with the stored phase and value and lists the notifications due. The
 * owning map delivers that list, and its Notify is what moves `_phase` along, so Advance counts on
 * the phase left by the previous delivery. Resolve has to run before Enable or Read, since both
 * work on the control pointers it collected.
 */
#include "engine/input/input_action.h"

#include <algorithm>

#include "engine/base/frame_time.h"
#include "engine/base/services.h"
#include "engine/input/device_layout.h"
#include "engine/input/input_devices.h"

namespace Mitosa {

// `_value` starts from RestValue, which reads `_valueType`, so the header must keep declaring
// `_valueType` before `_value`.
InputAction::InputAction(InputActionMap& map, std::string name, InputActionType type, InputValueType valueType,
                         bool checkInitialState)
    : _map(&map),
      _name(std::move(name)),
      _type(type),
      _valueType(valueType),
      _checkInitialState(checkInitialState),
      _value(RestValue()) {}

bool InputAction::WasPerformedThisFrame() const {
    const FrameTime* time = Services::Find<FrameTime>();
    return time && _performedFrame == time->FrameCount;
}

// `_bindings` and `_resolved` run in parallel and share one index, so both grow here; the new
// entry has no controls until the next Resolve.
void InputAction::AddBinding(InputBinding binding) {
    _bindings.push_back(std::move(binding));
    _resolved.emplace_back();
}

namespace {

// Appends to `found` without clearing it, so several paths can feed one part; a path that does not
// parse or matches nothing adds nothing.
void FindControls(InputDevices& devices, const std::string& path, std::vector<const InputControl*>& found) {
    const std::optional<ControlPath> parsed = ParseControlPath(path);
    if (!parsed) return;
    const bool pointer = parsed->Layout == "Pointer";
    for (const auto& device : devices.Devices()) {
        if (!LayoutMatches(parsed->Layout, device->Layout())) continue;
        // A pointer path follows whichever pointer was used last, rather than mixing a mouse and a finger.
        if (pointer && device.get() != &devices.LastPointer()) continue;
        if (const InputControl* control = device->FindControl(parsed->Control)) found.push_back(control);
    }
}

// With a mask set, a binding that lists no groups is not live: mask "Gamepad" accepts the groups
// {"Gamepad", "Touch"} but rejects an empty list.
bool InGroup(const InputBinding& binding, const std::string& mask) {
    return mask.empty() || std::find(binding.Groups.begin(), binding.Groups.end(), mask) != binding.Groups.end();
}

}  // namespace

void InputAction::Resolve(InputDevices& devices, const std::string& mask) {
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        const InputBinding& binding = _bindings[i];
        ResolvedBinding& resolved = _resolved[i];
        resolved.Live = InGroup(binding, mask);
        resolved.Controls.clear();
        resolved.Parts.resize(binding.PartPaths.size());
        for (auto& part : resolved.Parts) part.clear();
        if (!resolved.Live) continue;
        if (!binding.IsComposite()) {
            FindControls(devices, binding.Path, resolved.Controls);
            continue;
        }
        for (std::size_t part = 0; part < binding.PartPaths.size(); ++part) {
            for (const std::string& path : binding.PartPaths[part]) FindControls(devices, path, resolved.Parts[part]);
        }
    }
}

InputValue InputAction::ControlValue(const InputControl& control) const {
    switch (_valueType) {
        case InputValueType::Vector2:
            return InputValue::Of(control.ReadVector2());
        case InputValueType::Button:
        case InputValueType::Axis:
            return InputValue::Of(control.ReadFloat());
        case InputValueType::Any:
            break;
    }
    // `Any` takes the control's own kind, so the value held can switch between a vector and a
    // number as a different control becomes the strongest.
    return control.Kind() == ControlKind::Vector2 ? InputValue::Of(control.ReadVector2())
                                                  : InputValue::Of(control.ReadFloat());
}

InputValue InputAction::RestValue() const {
    switch (_valueType) {
        case InputValueType::Vector2:
            return InputValue::Of(Vector2(0.0f));
        case InputValueType::Button:
        case InputValueType::Axis:
            return InputValue::Of(0.0f);
        case InputValueType::Any:
            break;
    }
    return {};
}

InputAction::Reading InputAction::Read() const {
    Reading best;
    bool haveBest = false;
    // Press and release flags are gathered over every live control, not just the strongest, so a
    // tap on a weaker one is still seen.
    const auto note = [&](const InputControl& control) {
        best.AnyPressed = best.AnyPressed || control.WasPressedThisFrame();
        best.AnyReleased = best.AnyReleased || control.WasReleasedThisFrame();
    };
    // The comparison is strict, so equal magnitudes keep the earlier source: offers of 0.4, 0.9
    // and 0.9 leave the second as the winner.
    const auto offer = [&](const InputValue& value, float magnitude) {
        // The strongest source drives the action; at rest, the first one still gives its value (a pointer's
        // position without contact, say).
        if (!haveBest || magnitude > best.Magnitude) {
            best.Value = value;
            best.Magnitude = magnitude;
            haveBest = true;
        }
    };
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        const ResolvedBinding& resolved = _resolved[i];
        if (!resolved.Live) continue;
        if (const IInputComposite* composite = _bindings[i].Composite.get()) {
            for (const auto& part : resolved.Parts) {
                for (const InputControl* control : part) note(*control);
            }
            const CompositeParts parts(resolved.Parts);
            const InputValue value = composite->Evaluate(parts);
            offer(value, composite->Magnitude(parts, value));
            continue;
        }
        for (const InputControl* control : resolved.Controls) {
            note(*control);
            offer(ControlValue(*control), control->Magnitude());
        }
    }
    if (!haveBest) best.Value = RestValue();
    return best;
}

InputAction::Steps InputAction::Advance(const Reading& reading) {
    return _type == InputActionType::Button ? AdvanceButton(reading) : AdvanceValue(reading);
}

InputAction::Steps InputAction::AdvanceValue(const Reading& reading) {
    Steps steps;
    // Compared before `_value` is overwritten, or no change would ever show.
    const bool changed = !(reading.Value == _value);
    _value = reading.Value;
    _magnitude = reading.Magnitude;
    // For an axis held at 0.5 since enabling, readings of 0.5 stay silent; 0.6 ends the wait and
    // gives Started and Performed, while a drop to 0 ends it without a step, as nothing had
    // started.
    if (_waitForChange) {
        if (reading.Value == _baseline) return steps;
        _waitForChange = false;
    }
    if (reading.Magnitude > 0) {
        if (_phase == InputActionPhase::Waiting) {
            steps.Add(InputActionPhase::Started);
            steps.Add(InputActionPhase::Performed);
        } else if (changed) {
            steps.Add(InputActionPhase::Performed);
        }
    } else if (IsInProgress()) {
        steps.Add(InputActionPhase::Canceled);
    }
    return steps;
}

InputAction::Steps InputAction::AdvanceButton(const Reading& reading) {
    using enum InputActionPhase;
    Steps steps;
    _value = reading.Value;
    _magnitude = reading.Magnitude;
    const bool pressed = reading.Magnitude >= InputControl::kPressPoint;
    const bool atRest = reading.Magnitude <= 0;
    if (_waitForChange) {
        // Held since before the map was enabled; a release and a new press before this frame end the wait.
        if (pressed && !reading.AnyPressed) return steps;
        // Falling below the press point also ends the wait, so a control still half pushed reports
        // Started in this same step.
        _waitForChange = false;
    }
    // Pressed and let go again between two frames: the press still happened.
    const bool tapped = reading.AnyPressed && !pressed;
    switch (_phase) {
        case Waiting:
            if (pressed) {
                steps.Add(Started);
                steps.Add(Performed);
            } else if (tapped) {
                steps.Add(Started);
                steps.Add(Performed);
                // Three steps are as many as `kMaxSteps` holds. A tap that has not come back to
                // rest leaves out the cancel and stays in progress.
                if (atRest) steps.Add(Canceled);
            } else if (!atRest) {
                steps.Add(Started);
            }
            break;
        case Started:
            if (pressed || tapped) steps.Add(Performed);
            if (atRest) steps.Add(Canceled);
            break;
        case Performed:
            if (atRest) {
                steps.Add(Canceled);
            } else if (!pressed) {
                // Eased off below the press point but not let go: pushing again presses again.
                _phase = Started;
            } else if (reading.AnyPressed && reading.AnyReleased) {
                // Let go and pushed again between two frames: the old press closes before the new
                // one opens. The flags span all live controls, so swapping one key for another
                // within a frame counts too.
                steps.Add(Canceled);
                steps.Add(Started);
                steps.Add(Performed);
            }
            break;
        case Disabled:
        case Canceled:
            break;
    }
    return steps;
}

void InputAction::Enable() {
    _phase = InputActionPhase::Waiting;
    const Reading now = Read();
    _value = now.Value;
    _magnitude = now.Magnitude;
    _baseline = now.Value;
    _waitForChange = !_checkInitialState && now.Magnitude > 0;
    if (_checkInitialState) {
        // The first step reports the state the controls are in, as if they had just moved there.
        _value = RestValue();
        _magnitude = 0;
    }
}

bool InputAction::Disable() {
    // Taken first, since the next line overwrites the phase it depends on. The map sends the
    // cancel afterwards, so the listener then gets the rest value.
    const bool wasInProgress = IsInProgress();
    _phase = InputActionPhase::Disabled;
    _waitForChange = false;
    _value = RestValue();
    _magnitude = 0;
    return wasInProgress;
}

}  // namespace Mitosa
