// The battle's on-screen stick: a knob in a circle that steers through a virtual gamepad stick.
#pragma once

#include <string>

#include "binding/property.h"
#include "engine/input/on_screen_control.h"
#include "engine/scene/handle.h"
#include "model/facades/pointer_input.h"

namespace Mitosa {
class Camera;
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class Graphic;
class RectTransform;
}  // namespace Mitosa

namespace Mitosa::UI {

/// What the battle controls screen hands its joystick: the pointer input to follow (none: follow nothing), the
/// camera of the screen canvases, and the mode.
struct JoystickData {
    Model::IPointerInput* Input = nullptr;
    Handle<Camera> UICamera;
    bool IsFloating = false;

    bool operator==(const JoystickData& other) const {
        return Input == other.Input && UICamera.Get() == other.UICamera.Get() && IsFloating == other.IsFloating;
    }
};

class JoystickProperty : public Binding::Base::Property<JoystickData> {};

/// Follows the first finger or the mouse. Fixed: always shown at its place; a press inside the touch-down
/// rectangle grabs it. Floating: hidden until a press outside other user interface has travelled 3 pixels, then
/// shown under the finger. The knob's offset over `MovementRange` (length 0..1) goes to the control at
/// `ControlPath`, and the quadrant it points into lights one of four images. A new value of the property, such as
/// the screen handing it over for the next battle, lets go of any press.
class JoystickBinding : public OnScreenControl {
public:
    static constexpr float Threshold = 3.0f;

    JoystickBinding() = default;
    JoystickBinding(const JoystickBinding& other);
    ~JoystickBinding() override;

    std::string Path = "Joystick";
    float MovementRange = 50.0f;
    Handle<Canvas> Canvas;
    Handle<CanvasGroup> CanvasGroup;
    Handle<GraphicRaycaster> Raycaster;
    Handle<RectTransform> Handle;
    Mitosa::Handle<Graphic> Quadrant0, Quadrant1, Quadrant2, Quadrant3;
    Mitosa::Handle<RectTransform> FixedJoystickTouchDownRect;

    bool IsDragging() const { return _dragging; }
    /// The quadrant lit now, -1 for none.
    int LitQuadrant() const;
    /// 0 lower right, 1 upper right, 2 upper left, 3 lower left; -1 for no offset.
    static int QuadrantOf(Vector2 offset);

    REFLECT_CLASS(JoystickBinding, (OnScreenControl),
                  (Path, MovementRange, Canvas, CanvasGroup, Raycaster, Handle, Quadrant0, Quadrant1, Quadrant2,
                   Quadrant3, FixedJoystickTouchDownRect),
                  (), ())

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateJoystick();
    void Listen(Model::IPointerInput* input);
    void OnPointerDown(const Model::PointerData& pointer);
    void OnDrag(const Model::PointerData& pointer);
    void OnPointerUp(const Model::PointerData& pointer);
    void WriteJoystickMovement(Vector2 offset);
    void SetShown(bool shown);
    RectTransform* Rect() const;

    Vector2 _initialAnchoredPosition{0.0f};
    Vector2 _pointerDownPos{0.0f};
    JoystickProperty* _property = nullptr;
    Model::IPointerInput* _lastInput = nullptr;
    DisposableHandle _propertyChanged, _pressed, _dragged, _released;
    bool _dragging = false;
    const Camera* _camera = nullptr;
    bool _isFloating = false;
    float _floatingThreshold = 0.0f;
    bool _floatingThresholdReached = false;
};

}  // namespace Mitosa::UI
