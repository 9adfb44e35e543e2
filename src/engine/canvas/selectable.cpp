/*
 * Reduces the interactable setting and two pointer flags to one state, shown as a tint on the
 * target graphic and announced through StateShown. The handlers change a flag and call
 * RefreshState, which has State work out the answer afresh, so no stored state can drift from the
 * flags.
 */
#include "engine/canvas/selectable.h"

#include "engine/canvas/canvas_group.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

Color TintFor(const SelectableColors& colors, SelectionState state) {
    switch (state) {
        case SelectionState::Highlighted:
            return colors.Highlighted;
        case SelectionState::Pressed:
            return colors.Pressed;
        case SelectionState::Disabled:
            return colors.Disabled;
        case SelectionState::Normal:
            break;
    }
    return colors.Normal;
}

}  // namespace

// The pointer flags are left out, so a copy made during a press does not inherit it.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      TargetGraphic(other.TargetGraphic),
      Colors(other.Colors),
      _interactable(other._interactable) {}

void Selectable::SetInteractable(bool interactable) {
    if (interactable == _interactable) return;
    _interactable = interactable;
    // Dropping the press keeps the control from showing as pressed when it becomes interactable
    // again; the hover flag stays, since the pointer may still be over it.
    if (!interactable) _pointerDown = false;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

// The order of the tests is the priority: a press outranks hovering, so a held control still shows
// Pressed after the pointer leaves it.
SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::RefreshState() {
    const SelectionState state = State();
    if (Graphic* graphic = TargetGraphic.Get()) graphic->SetStateTint(TintFor(Colors, state));
    StateShown.Raise(state);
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
    // Interactability is not tested here, unlike on press, so a release always clears the flag.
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
