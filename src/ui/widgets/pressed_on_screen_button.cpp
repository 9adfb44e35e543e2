/*
 * Turns pointer down and up events into press and release of the inherited button.
 */
#include "ui/widgets/pressed_on_screen_button.h"

namespace Mitosa::UI {

void PressedOnScreenButton::OnPointerDown(PointerEventData& /*data*/) {
    Press();
}

void PressedOnScreenButton::OnPointerUp(PointerEventData& /*data*/) {
    Release();
}

}  // namespace Mitosa::UI
