// A widget that does something when clicked.
#pragma once

#include "engine/base/event.h"
#include "engine/canvas/selectable.h"

namespace Mitosa {

/// Raises `Clicked` for each click while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> Clicked;

    Button() = default;
    Button(const Button& other) : Selectable(other) {}

    void OnPointerClick(PointerEventData& data) override;

    REFLECT_CLASS(Button, (Selectable), (), (), ())
};

/// An on/off switch: a click flips it, and its graphic shows while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Shown while on.
    Handle<Graphic> Checkmark;
    /// Raised with the new value, only when it really changes.
    Event<bool> Changed;

    Toggle() = default;
    Toggle(const Toggle& other) : Selectable(other), Checkmark(other.Checkmark), _isOn(other._isOn) {}

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;

    REFLECT_CLASS(Toggle, (Selectable), (Checkmark), (), (_isOn))

protected:
    void Start() override { ShowCheckmark(); }

private:
    void ShowCheckmark();

    bool _isOn = false;
};

}  // namespace Mitosa
