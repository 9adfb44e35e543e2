// Pointer events of an object offered as events that anyone can subscribe to.
#pragma once

#include "engine/base/event.h"
#include "engine/canvas/pointer_event.h"
#include "engine/scene/component.h"

namespace Mitosa {

/// Raises its events as the pointer presses and releases its object, for code or bindings that want to hear of
/// them without a class of their own.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    Event<PointerEventData&> PointerDown;
    Event<PointerEventData&> PointerUp;
    Event<PointerEventData&> PointerClick;

    EventTrigger() = default;
    EventTrigger(const EventTrigger& other) : Component(other) {}

    void OnPointerDown(PointerEventData& data) override { PointerDown.Raise(data); }
    void OnPointerUp(PointerEventData& data) override { PointerUp.Raise(data); }
    void OnPointerClick(PointerEventData& data) override { PointerClick.Raise(data); }

    REFLECT_CLASS(EventTrigger, (Component), (), (), ())
};

}  // namespace Mitosa
