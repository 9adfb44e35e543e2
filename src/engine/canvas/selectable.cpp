#include "engine/canvas/selectable.h"

#include "engine/canvas/canvas_group.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

void Selectable::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    if (!interactable) _pointerDown = false;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState() {
    Graphic* graphic = TargetGraphic.Get();
    if (!graphic) return;
    switch (State()) {
        case SelectionState::Normal:
            graphic->SetStateTint(Colors.Normal);
            break;
        case SelectionState::Highlighted:
            graphic->SetStateTint(Colors.Highlighted);
            break;
        case SelectionState::Pressed:
            graphic->SetStateTint(Colors.Pressed);
            break;
        case SelectionState::Disabled:
            graphic->SetStateTint(Colors.Disabled);
            break;
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    _pointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    RefreshState();
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.Button != PointerButton::Left || !IsInteractable()) return;
    _pointerDown = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.Button != PointerButton::Left) return;
    _pointerDown = false;
    RefreshState();
}

void Selectable::OnDisable() {
    _pointerDown = false;
    _pointerInside = false;
    RefreshState();
}

}  // namespace Mitosa
