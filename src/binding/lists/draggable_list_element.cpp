/*
 * Tells a click from a long press on a row. `OnPointerDown` records time and place, `Update` turns
 * a press held long enough into a drag, and `OnPointerUp` ends the drag or decides on a click.
 * `_pointerDown` and `_dragInProgress` carry the gesture between these calls.
 */
#include "binding/lists/draggable_list_element.h"

#include <glm/geometric.hpp>

#include "engine/base/frame_time.h"
#include "engine/scene/animator/animator.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Binding::Elements {

void BaseDraggableListElement::Awake() {
    BaseListElement::Awake();
    _animator = Owner().GetComponent<Animator>();
}

void BaseDraggableListElement::OnPointerDown(PointerEventData& data) {
    _pressPosition = Owner().WorldPosition();
    _pressPointer = data.Position;
    _pressTime = FrameTime::Current().Time;
    _pointerDown = true;
    OnPressed.Raise(*this);
}

void BaseDraggableListElement::Update() {
    if (!_pointerDown) return;
    if (_dragInProgress || FrameTime::Current().Time - _pressTime < _dragInitiationTime) return;
    // Set before the event, so handlers see the drag as running and the next frame does not raise
    // it again.
    _dragInProgress = true;
    OnCanStartDragging.Raise(*this);
}

void BaseDraggableListElement::OnPointerUp(PointerEventData&) {
    // Both flags are lowered before handlers run. `wasDown` rejects a release whose press was
    // already ended by `OnDisable`.
    const bool wasDown = std::exchange(_pointerDown, false);
    if (std::exchange(_dragInProgress, false)) {
        OnCanEndDragging.Raise(*this);
        return;
    }
    // Time is checked again because a release can arrive before `Update` notices the limit: with 1
    // second, a release after 1.05 neither drags nor clicks.
    const bool held = FrameTime::Current().Time - _pressTime >= _dragInitiationTime;
    if (wasDown && !held && glm::distance(Owner().WorldPosition(), _pressPosition) < _clickTolerance) {
        if (const Item item = Data()) item->ClickFromUI();
    }
}

void BaseDraggableListElement::OnDisable() {
    // A row that leaves the screen mid-gesture ends it: a drag under way is still dropped.
    _pointerDown = false;
    if (std::exchange(_dragInProgress, false)) OnCanEndDragging.Raise(*this);
}

void BaseDraggableListElement::SetTrigger(int hash) {
    Animator* animator = _animator.Get();
    if (animator && animator->HasParameter(hash)) animator->SetTrigger(hash);
}

void BaseDraggableListElement::StartDrag() {
    static const int trigger = Animator::StringToHash("StartDrag");
    SetTrigger(trigger);
}

void BaseDraggableListElement::EndDrag() {
    static const int trigger = Animator::StringToHash("EndDrag");
    SetTrigger(trigger);
}

}  // namespace Mitosa::Binding::Elements
