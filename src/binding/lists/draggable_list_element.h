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

/// A press raises `OnPressed`. Held for `DragInitiationTime` seconds of scaled time, the press becomes a drag and
/// raises `OnCanStartDragging`; its release then raises `OnCanEndDragging`. A shorter press clicks the item at its
/// release unless the row moved `ClickTolerance` world units or more meanwhile (the list was scrolled). A long
/// press never clicks, whether or not the list lets the drag start. `StartDrag` and `EndDrag` play the animator's
/// triggers of those names when it has them.
class BaseDraggableListElement : public BaseListElement, public IPointerDownHandler, public IPointerUpHandler {
public:
    float DragInitiationTime = 1.0f;
    float ClickTolerance = 5.0f;

    Event<BaseDraggableListElement&> OnPressed;
    Event<BaseDraggableListElement&> OnCanStartDragging;
    Event<BaseDraggableListElement&> OnCanEndDragging;

    BaseDraggableListElement() = default;
    BaseDraggableListElement(const BaseDraggableListElement& other)
        : BaseListElement(other),
          IPointerDownHandler(other),
          IPointerUpHandler(other),
          DragInitiationTime(other.DragInitiationTime),
          ClickTolerance(other.ClickTolerance) {}
    BaseDraggableListElement& operator=(const BaseDraggableListElement&) = delete;

    bool IsPointerDown() const { return _pointerDown; }
    bool IsDragInProgress() const { return _dragInProgress; }
    /// Where the pointer pressed the row, in screen pixels.
    Vector2 PressPointer() const { return _pressPointer; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    virtual void StartDrag();
    virtual void EndDrag();

    REFLECT_CLASS(BaseDraggableListElement, (BaseListElement), (DragInitiationTime, ClickTolerance), (), ())

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void SetTrigger(int hash);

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
