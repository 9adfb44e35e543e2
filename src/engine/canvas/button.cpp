/*
 * Turns left clicks on interactable controls into events, and for a toggle into a change of state
 * shown by its checkmark.
 */
#include "engine/canvas/button.h"

namespace Mitosa {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.Button == PointerButton::Left && IsInteractable()) Clicked.Raise();
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    // The state and checkmark are updated first, so handlers of Changed see the new value.
    SetIsOnWithoutNotify(on);
    Changed.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowCheckmark();
}

void Toggle::ShowCheckmark() {
    if (Graphic* checkmark = Checkmark.Get()) checkmark->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.Button == PointerButton::Left && IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace Mitosa
