/*
 * Gathers device writes into a pending value with press and release flags, then hands them to the
 * frame together at the latch.
 */
#include "engine/input/input_control.h"

#include <utility>

namespace Mitosa {

InputControl::InputControl(std::string name, ControlKind kind, ControlRole role)
    : _name(std::move(name)), _kind(kind), _role(role) {}

void InputControl::Write(Vector2 value) {
    if (_role != ControlRole::Held) {
        _pending = value;
        return;
    }
    // Compares with the pending value, not the frame's, so 0 to 1 to 0 between two latches sets
    // both flags.
    const bool was = Magnitude(_pending) >= kPressPoint;
    const bool is = Magnitude(value) >= kPressPoint;
    if (is && !was) _pendingPress = true;
    if (was && !is) _pendingRelease = true;
    _pending = value;
}

void InputControl::Add(Vector2 amount) {
    _pending += amount;
}

void InputControl::Latch() {
    _value = _pending;
    if (_role == ControlRole::Motion) _pending = Vector2(0.0f);
    _pressedThisFrame = std::exchange(_pendingPress, false);
    _releasedThisFrame = std::exchange(_pendingRelease, false);
}

}  // namespace Mitosa
