// Turns the pointers of the input devices into events on the canvas objects under them.
#pragma once

#include <array>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/pointer_event.h"
#include "engine/input/device_layout.h"
#include "engine/input/input_devices.h"

namespace Mitosa {

/// One per engine. Each frame, just before the script update, it reads the mouse (once the platform has reported
/// it) and every touch, and sends pointer events to the objects under them: hover enter and exit, down, up, click,
/// potential drag, begin drag, drag (in the same frame as the begin), end drag and wheel. An event goes to the
/// object hit or, when that does not handle it, to its nearest ancestor that does, and there to all of its
/// handlers. A press that turns into a drag is no longer a click. A press also moves the selection: the frame's
/// typing before its first press goes to the selection before it, the rest to the selection after. Hits come from
/// canvases with a live `GraphicRaycaster`, topmost first.
class EventSystem {
public:
    /// How far a press moves, in screen pixels, before it becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem& Current();

    /// When off, pointers send nothing and what they held is let go.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    /// Every graphic under `screenPoint`, topmost first. The result lives until the next raycast.
    const std::vector<CanvasHit>& RaycastAll(Vector2 screenPoint);
    /// The object of the topmost hit, or null.
    SceneObject* RaycastTop(Vector2 screenPoint);

    /// The object under the mouse, or null.
    SceneObject* Hovered() const { return _mouse.PointerEnter.Get(); }
    /// Any pointer over a canvas object.
    bool IsPointerOverObject() const;

    /// The object that holds the keyboard, or null.
    SceneObject* Selected() const { return _selected.Get(); }
    /// Tells the old selection it lost the keyboard and the new one it has it. A press selects the nearest
    /// object under it that takes selection, or nothing.
    void SetSelected(SceneObject* object);

    /// The step: reads the devices and sends this frame's events.
    void Process();

private:
    struct Pointer : PointerEventData {
        std::vector<Handle<SceneObject>> Hovered;
    };

    void ProcessPointer(Pointer& pointer, Vector2 position, bool pressedNow, bool releasedNow, bool held,
                        Vector2 scroll, bool hovers);
    /// Gives the selection the frame's typing between two marks.
    void HandOutTyping(TypingMark from, TypingMark to);
    void Press(Pointer& pointer, const CanvasHit* hit);
    void Release(Pointer& pointer, SceneObject* under);
    void Drag(Pointer& pointer);
    void Hover(Pointer& pointer, SceneObject* target);
    void LetGo(Pointer& pointer);

    bool _enabled = true;
    Handle<SceneObject> _selected;
    bool _selecting = false;
    Pointer _mouse;
    std::array<Pointer, kMaxTouches> _touches;
    std::vector<CanvasHit> _hits;
    std::vector<SceneObject*> _path;
};

}  // namespace Mitosa
