// What a pointer event tells its handlers, and the handler interfaces that components implement.
#pragma once

#include <cstdint>

#include "engine/base/math.h"
#include "engine/scene/handle.h"

namespace Mitosa {

class Camera;
class SceneObject;
struct Typing;

enum class PointerButton : std::uint8_t { Left, Right, Middle };

/// The state of one pointer (the mouse, or one finger) as the event system follows it from press to release.
/// Positions are screen pixels from the lower left. Handlers may read everything and may clear
/// `UseDragThreshold` when they are told of a potential drag, to start dragging at the first movement.
struct PointerEventData {
    /// -1 for the mouse, the touch slot for a finger.
    int PointerId = -1;
    PointerButton Button = PointerButton::Left;
    Vector2 Position{0.0f};
    Vector2 Delta{0.0f};
    Vector2 PressPosition{0.0f};
    /// Wheel steps of this frame, up and right positive.
    Vector2 ScrollDelta{0.0f};
    /// The camera of the canvas that was hit on press; none for a canvas on screen pixels.
    const Camera* PressCamera = nullptr;
    /// The camera of the canvas under the pointer now.
    const Camera* EnterCamera = nullptr;
    Handle<SceneObject> PointerPress;
    Handle<SceneObject> PointerDrag;
    Handle<SceneObject> PointerEnter;
    bool Dragging = false;
    bool EligibleForClick = false;
    bool UseDragThreshold = true;
    bool Pressed = false;

    bool IsScrolling() const { return ScrollDelta != Vector2(0.0f); }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
/// Selection: one object at a time holds the keyboard, such as an input field being typed into.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
/// The selected object hears of the frame's typing twice a frame: what came before the frame's first press, before
/// any press or click is handled, so that what was typed into a field before a click is in the field when the click
/// is handled; then what came after it, once the press has moved the selection. Either part may be empty.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(const Typing& typed) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace Mitosa
