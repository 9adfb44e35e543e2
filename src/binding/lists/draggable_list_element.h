// A list row that starts a drag after a long press and reports its own clicks.
#pragma once

#include "binding/lists/list_element.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/canvas/pointer_event.h"
#include "engine/scene/handle.h"

namespace Mitosa {
class Animator;
}

namespace Mitosa::Binding::Elements {

/// A press raises `OnPressed`. Held for `_dragInitiationTime` seconds of scaled time, the press becomes a drag and
/// raises `OnCanStartDragging`; its release then raises `OnCanEndDragging`. A shorter press clicks the item at its
/// release unless the row moved `_clickTolerance` world units or more meanwhile (the list was scrolled). A long
/// press never clicks, whether or not the list lets the drag start. `StartDrag` and `EndDrag` play the animator's
/// triggers of those names when it has them.
class BaseDraggableListElement : public BaseListElement, public IPointerDownHandler, public IPointerUpHandler {
public:
    Event<BaseDraggableListElement&> OnPressed;
    Event<BaseDraggableListElement&> OnCanStartDragging;
    Event<BaseDraggableListElement&> OnCanEndDragging;

    BaseDraggableListElement() = default;
    BaseDraggableListElement(const BaseDraggableListElement& other)
        : BaseListElement(other),
          IPointerDownHandler(other),
          IPointerUpHandler(other),
          _dragInitiationTime(other._dragInitiationTime),
          _clickTolerance(other._clickTolerance) {}
    BaseDraggableListElement& operator=(const BaseDraggableListElement&) = delete;

    bool IsPointerDown() const { return _pointerDown; }
    bool IsDragInProgress() const { return _dragInProgress; }
    /// Where the pointer pressed the row, in screen pixels.
    Vector2 PressPointer() const { return _pressPointer; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    virtual void StartDrag();
    virtual void EndDrag();

    REFLECT_CLASS(BaseDraggableListElement, (BaseListElement), (), (), (_dragInitiationTime, _clickTolerance))

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetTrigger(int hash);

    /// Seconds of scaled time a press must last before it may become a drag.
    float _dragInitiationTime = 1.0f;
    /// World units the row may move between press and release for the release to count as a click.
    float _clickTolerance = 5.0f;
    Handle<Animator> _animator;
    Vector3 _pressPosition{0.0f};
    Vector2 _pressPointer{0.0f};
    double _pressTime = 0;
    bool _pointerDown = false;
    bool _dragInProgress = false;
};

/// A draggable row for templates.
class CommonDraggableListElement : public BaseDraggableListElement {
public:
    REFLECT_CLASS(CommonDraggableListElement, (BaseDraggableListElement), (), (), ())
};

}  // namespace Mitosa::Binding::Elements
