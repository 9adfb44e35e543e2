// An on-screen button of the battle: held on the virtual device for as long as a finger holds it on the screen.
#pragma once

#include "engine/canvas/pointer_event.h"
#include "engine/input/on_screen_control.h"

namespace Mitosa::UI {

/// Presses its control when a pointer goes down on its object and lets go when that pointer comes up; being
/// switched off lets go too. So split and feed reach the battle through the same actions as a gamepad's.
class PressedOnScreenButton : public OnScreenButton, public IPointerDownHandler, public IPointerUpHandler {
public:
    using OnScreenButton::OnScreenButton;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    REFLECT_CLASS(PressedOnScreenButton, (OnScreenButton), (), (), ())
};

}  // namespace Mitosa::UI
