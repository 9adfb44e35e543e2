/*
 * Turns pointer events into knob movement and a virtual stick value. `Awake` looks up the
 * property, `OnEnable` subscribes to it, and `UpdateJoystick` takes input, camera and mode from
 * its value. From then on the pointer handlers run in the order down, drag, up, tied together by
 * `_dragging`, and hand their offsets to `WriteJoystickMovement`, which moves the knob, sends the
 * value and lights the quadrant.
 */
#include "ui/widgets/joystick_binding.h"

#include <cmath>

#include "binding/binding_target.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "foundation/util/vector_extensions.h"

namespace Mitosa::UI {

// Copies the configured fields only; the property, the subscriptions and the drag state start
// fresh, since the handlers of `other` capture its own `this`.
JoystickBinding::JoystickBinding(const JoystickBinding& other)
    : OnScreenControl(other),
      Path(other.Path),
      MovementRange(other.MovementRange),
      Canvas(other.Canvas),
      CanvasGroup(other.CanvasGroup),
      Raycaster(other.Raycaster),
      Handle(other.Handle),
      Quadrant0(other.Quadrant0),
      Quadrant1(other.Quadrant1),
      Quadrant2(other.Quadrant2),
      Quadrant3(other.Quadrant3),
      FixedJoystickTouchDownRect(other.FixedJoystickTouchDownRect) {}

JoystickBinding::~JoystickBinding() {
    _propertyChanged.Dispose();
    Listen(nullptr);
}

RectTransform* JoystickBinding::Rect() const {
    return Owner().GetComponent<RectTransform>();
}

void JoystickBinding::Awake() {
    if (const RectTransform* rect = Rect()) _initialAnchoredPosition = rect->AnchoredPosition();
    _property = nullptr;
    if (Path.empty()) return;
    // The search starts at this object and climbs; a target whose property at `Path` is missing or
    // of another type is passed over, so the nearest matching one wins.
    for (SceneObject* object = &Owner(); object && !_property; object = object->Parent()) {
        auto* target = object->GetComponent<Binding::Base::IBindingTarget>();
        if (!target) continue;
        _property = dynamic_cast<JoystickProperty*>(target->GetProperty(Path));
    }
}

void JoystickBinding::OnEnable() {
    OnScreenControl::OnEnable();
    if (!_property) return;
    _propertyChanged = _property->SubscribeOnValueChanged([this] { UpdateJoystick(); });
    // Applied at once, as changes made while disabled reached no handler.
    UpdateJoystick();
}

void JoystickBinding::OnDisable() {
    OnScreenControl::OnDisable();
    Listen(nullptr);
    _propertyChanged.Dispose();
    _dragging = false;
}

// Old subscriptions go first, so handing over the same input twice still leaves one handler per
// event; null leaves none.
void JoystickBinding::Listen(Model::IPointerInput* input) {
    _pressed.Dispose();
    _dragged.Dispose();
    _released.Dispose();
    _lastInput = input;
    if (!input) return;
    _pressed = input->Pressed.Subscribe([this](const Model::PointerData& pointer) { OnPointerDown(pointer); });
    _dragged = input->Dragged.Subscribe([this](const Model::PointerData& pointer) { OnDrag(pointer); });
    _released = input->Released.Subscribe([this](const Model::PointerData& pointer) { OnPointerUp(pointer); });
}

void JoystickBinding::UpdateJoystick() {
    const JoystickData& data = _property->Value();
    Listen(data.Input);
    _camera = data.UICamera.Get();
    // Whatever was held belongs to the last battle: the next one starts released.
    _dragging = false;
    _floatingThreshold = 0.0f;
    _floatingThresholdReached = false;
    WriteJoystickMovement(Vector2(0.0f));
    _isFloating = data.IsFloating;
    if (!_isFloating) {
        // A floating drag may have moved the object, so fixed mode puts it back where `Awake`
        // found it.
        if (RectTransform* rect = Rect()) rect->SetAnchoredPosition(_initialAnchoredPosition);
    }
    SetShown(!_isFloating);
    if (CanvasGroup) CanvasGroup->Alpha = _isFloating ? 0.4f : 1.0f;
    if (Raycaster) Raycaster->SetEnabled(!_isFloating);
    if (FixedJoystickTouchDownRect) FixedJoystickTouchDownRect->Owner().SetActive(!_isFloating);
}

// Switches the canvas and not the object: deactivating the object would run `OnDisable` and drop
// the pointer subscriptions that a hidden floating stick waits on.
void JoystickBinding::SetShown(bool shown) {
    if (Canvas) Canvas->SetEnabled(shown);
}

void JoystickBinding::OnPointerDown(const Model::PointerData& pointer) {
    if (pointer.InputId > 0) return;
    if (_isFloating) {
        if (pointer.IsOverUI()) return;
        _floatingThresholdReached = false;
        _dragging = true;
        _floatingThreshold = 0.0f;
        return;
    }
    RectTransform* zone = FixedJoystickTouchDownRect.Get();
    if (!zone) return;
    if (pointer.IsOverUI() && pointer.IsOverUIObject.Get() != &zone->Owner()) return;
    Vector2 local;
    if (!ScreenPointToLocal(*zone, pointer.Position, _camera, local)) return;
    const Vector2 half = zone->GetRect().Size() * 0.5f;
    if (std::fabs(local.x) > half.x || std::fabs(local.y) > half.y) return;
    // The zone only decides whether the press counts; the offset is measured again in the
    // joystick's own rectangle and written at once, so a press steers before any drag.
    RectTransform* rect = Rect();
    if (!rect || !ScreenPointToLocal(*rect, pointer.Position, _camera, local)) return;
    _pointerDownPos = local;
    _dragging = true;
    WriteJoystickMovement(local);
}

void JoystickBinding::OnDrag(const Model::PointerData& pointer) {
    if (!_dragging || pointer.InputId > 0) return;
    RectTransform* rect = Rect();
    if (!rect) return;
    Vector2 local;
    if (_isFloating && !_floatingThresholdReached) {
        // Adds up the path travelled, not the distance from the press: deltas (1, 1) and (-1, 0)
        // give 2 + 1 = 3, which reaches `Threshold`.
        _floatingThreshold += std::fabs(pointer.Delta.x) + std::fabs(pointer.Delta.y);
        if (_floatingThreshold < Threshold) return;
        _floatingThresholdReached = true;
        SetShown(true);
        SceneObject* parent = Owner().Parent();
        const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
        if (parentRect && ScreenPointToLocal(*parentRect, pointer.Position, _camera, local)) {
            // Must come before the conversion below, which then measures from the new place under
            // the finger.
            Owner().SetLocalPosition(Vector3(local.x, local.y, 0.0f));
            _pointerDownPos = local;
        }
    }
    if (ScreenPointToLocal(*rect, pointer.Position, _camera, local)) WriteJoystickMovement(local);
}

void JoystickBinding::OnPointerUp(const Model::PointerData& pointer) {
    if (!_dragging || pointer.InputId > 0) return;
    WriteJoystickMovement(Vector2(0.0f));
    _dragging = false;
    if (_isFloating) {
        SetShown(false);
        _floatingThreshold = 0.0f;
        _floatingThresholdReached = false;
    }
}

int JoystickBinding::QuadrantOf(Vector2 offset) {
    if (glm::dot(offset, offset) < 1e-10f) return -1;
    const float angle = Tools::Vector2Extension::AngleBetween(Vector2(0.0f, 1.0f), offset);
    // An angle of -45 gives 135 / 90 = 1.5, so quadrant 1; exactly 180 gives 4, which the clamp
    // brings to 3.
    return std::clamp(static_cast<int>(std::floor((angle + 180.0f) / 90.0f)), 0, 3);
}

int JoystickBinding::LitQuadrant() const {
    const Mitosa::Handle<Graphic>* images[] = {&Quadrant0, &Quadrant1, &Quadrant2, &Quadrant3};
    for (int i = 0; i < 4; ++i) {
        if (*images[i] && (*images[i])->Enabled()) return i;
    }
    return -1;
}

// With a range of 50, offset (60, 80) of length 100 is halved to (30, 40) and sent as (0.6, 0.8).
// A range of zero or less counts as 1, which keeps the division defined.
void JoystickBinding::WriteJoystickMovement(Vector2 offset) {
    const float range = MovementRange > 0.0f ? MovementRange : 1.0f;
    const float length = glm::length(offset);
    if (length > range) offset *= range / length;
    if (Handle) Handle->SetAnchoredPosition(offset);
    SendValue(offset / range);
    const int quadrant = QuadrantOf(offset);
    const Mitosa::Handle<Graphic>* images[] = {&Quadrant0, &Quadrant1, &Quadrant2, &Quadrant3};
    for (int i = 0; i < 4; ++i) {
        if (*images[i]) (*images[i])->SetEnabled(i == quadrant);
    }
}

}  // namespace Mitosa::UI
