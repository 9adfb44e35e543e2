// One control of an input device: a key, a button, a trigger, a stick, a position.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/math.h"

namespace Mitosa {

enum class ControlKind : std::uint8_t { Button, Axis, Vector2 };

/// A held control (key, button, trigger, stick) can be pressed; a position is only somewhere, and a motion (a
/// delta, a wheel) sums what is added between frames and rests at zero after. Neither of those is ever pressed.
enum class ControlRole : std::uint8_t { Held, Position, Motion };

/// The state of one control as a frame sees it. The device writes at any time between frames; `Latch`, run by
/// the input step, makes that visible, so that everything in one frame reads the same values. A press and a
/// release that both fall between two frames still show as pressed and released in the frame that follows.
class InputControl {
public:
    /// A button, trigger or stick counts as pressed from this far.
    static constexpr float kPressPoint = 0.5f;

    InputControl(std::string name, ControlKind kind, ControlRole role = ControlRole::Held);

    const std::string& Name() const { return _name; }
    ControlKind Kind() const { return _kind; }
    ControlRole Role() const { return _role; }

    /// A button's or an axis's value; a stick's length.
    float ReadFloat() const { return _kind == ControlKind::Vector2 ? Mitosa::Magnitude(_value) : _value.x; }
    /// A stick or a position; a button or an axis reads as (value, 0).
    Vector2 ReadVector2() const { return _value; }
    /// How far the control is from rest: the absolute value or the length.
    float Magnitude() const { return Magnitude(_value); }
    bool IsPressed() const { return _role == ControlRole::Held && Magnitude() >= kPressPoint; }
    bool WasPressedThisFrame() const { return _pressedThisFrame; }
    bool WasReleasedThisFrame() const { return _releasedThisFrame; }

    /// What was fed since the last latch, which the frame does not see yet.
    Vector2 PendingValue() const { return _pending; }

    void Write(float value) { Write(Vector2(value, 0.0f)); }
    void Write(Vector2 value);
    /// For a motion.
    void Add(Vector2 amount);
    /// Back to rest, as a release.
    void Reset() { Write(Vector2(0.0f)); }

    void Latch();

private:
    float Magnitude(Vector2 value) const {
        return _kind == ControlKind::Vector2 ? Mitosa::Magnitude(value) : std::abs(value.x);
    }

    std::string _name;
    ControlKind _kind;
    ControlRole _role;
    Vector2 _value{0.0f};
    Vector2 _pending{0.0f};
    bool _pendingPress = false;
    bool _pendingRelease = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
};

}  // namespace Mitosa
