#include "engine/input/input_control.h"

#include <utility>

namespace Mitosa {

InputControl::InputControl(std::string name, ControlKind kind, bool accumulates)
    : _name(std::move(name)), _kind(kind), _accumulates(accumulates) {}

void InputControl::Write(Vector2 value) {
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
    if (_accumulates) _pending = Vector2(0.0f);
    _pressedThisFrame = std::exchange(_pendingPress, false);
    _releasedThisFrame = std::exchange(_pendingRelease, false);
}

}  // namespace Mitosa
