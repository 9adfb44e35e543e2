/*
 * Finds the canvas object under each pointer once a frame and turns changes of position and button
 * into handler calls. Process runs as a step of the frame loop and passes the mouse and each touch
 * in use to ProcessPointer, which raycasts and then runs Hover, Press, Drag and Release in that
 * order. Each pointer keeps its own press, drag and hover state between frames, while the
 * selection, the hit list and the path buffer are shared by all of them. Objects that must last
 * across frames are held through handles.
 */
#include "engine/canvas/event_system.h"

#include <algorithm>

#include "engine/base/services.h"
#include "engine/canvas/execute_events.h"
#include "engine/canvas/graphic.h"
#include "engine/input/input_system.h"
#include "engine/scene/frame_loop.h"

namespace Mitosa {
namespace {

constexpr std::string_view kStep = "CanvasEvents";

}  // namespace

using namespace ExecuteEvents;

EventSystem::EventSystem() {
    InputSystem::Current();
    FrameLoop& loop = FrameLoop::Current();
    // SetHook returns false when it could not fill a step of this name. The step is then inserted
    // ahead of ScriptUpdate, so that scripts run after this frame's events have gone out.
    if (!loop.SetHook(kStep, [this] { Process(); })) {
        loop.SetBefore(LoopSteps::ScriptUpdate, LoopStep{std::string(kStep), [this] { Process(); }, {}, {}});
    }
    for (int i = 0; i < kMaxTouches; ++i) _touches[i].PointerId = i;
}

EventSystem::~EventSystem() {
    // The hook captures `this`, so it must be emptied before the object goes. Find is used because
    // the frame loop may no longer be there.
    if (FrameLoop* loop = Services::Find<FrameLoop>()) loop->SetHook(kStep, {});
}

EventSystem& EventSystem::Current() {
    return Services::Get<EventSystem>();
}

void EventSystem::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (enabled) return;
    // Process returns early from now on, so no later frame could send the pending up, end drag and
    // exit events. They have to go out here.
    LetGo(_mouse);
    for (Pointer& touch : _touches) LetGo(touch);
}

const std::vector<CanvasHit>& EventSystem::RaycastAll(Vector2 screenPoint) {
    _hits.clear();
    for (const Canvas* canvas : CanvasSystem::Current().Canvases()) canvas->Raycast(screenPoint, _hits);
    // The sorting layer decides first, then the order in it, then the draw index. A hit in layer 1
    // with order 0 comes before one in layer 0 with order 50, and within one canvas what is drawn
    // later wins.
    std::sort(_hits.begin(), _hits.end(), [](const CanvasHit& a, const CanvasHit& b) {
        if (a.SortingLayer != b.SortingLayer) return a.SortingLayer > b.SortingLayer;
        if (a.SortingOrder != b.SortingOrder) return a.SortingOrder > b.SortingOrder;
        return a.DrawIndex > b.DrawIndex;
    });
    return _hits;
}

SceneObject* EventSystem::RaycastTop(Vector2 screenPoint) {
    const std::vector<CanvasHit>& hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : &hits.front().Hit->Owner();
}

bool EventSystem::IsPointerOverObject() const {
    if (_mouse.PointerEnter) return true;
    return std::any_of(_touches.begin(), _touches.end(), [](const Pointer& touch) { return bool(touch.PointerEnter); });
}

void EventSystem::SetSelected(SceneObject* object) {
    // A handler that selects something else while being told is not followed into a loop.
    if (_selecting || object == _selected.Get()) return;
    _selecting = true;
    SceneObject* old = _selected.Get();
    // Stored before either handler runs, so Selected() already gives the new object while the old
    // one hears OnDeselect. Null on either side is fine, because Execute ignores a null target.
    _selected = object;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& handler) { handler.OnDeselect(); });
    Execute<ISelectHandler>(object, [](ISelectHandler& handler) { handler.OnSelect(); });
    _selecting = false;
}

void EventSystem::Process() {
    if (!_enabled) return;
    InputDevices& devices = InputSystem::Current().Devices();
    // What was typed before the frame's first press goes to what was selected then, before any press or click is
    // handled; what came after it, to what the press selected.
    const TypingMark firstPress = devices.FirstPressMark();
    HandOutTyping({}, firstPress);
    // A mouse never reported is not on the screen: nothing is under it, and no frame looks for what is.
    if (devices.MouseReported()) {
        InputDevice& mouse = devices.Mouse();
        const InputControl& left = mouse.Button(MouseButton::Left);
        ProcessPointer(_mouse, mouse.Position().ReadVector2(), left.WasPressedThisFrame(), left.WasReleasedThisFrame(),
                       left.IsPressed(), mouse.Scroll().ReadVector2(), true);
    }
    InputDevice& touchscreen = devices.Touchscreen();
    for (int i = 0; i < kMaxTouches; ++i) {
        const InputControl& press = touchscreen.Press(i);
        // A touch is still processed in the frame it lifts, when it is no longer pressed;
        // otherwise its up, click and exit would never be sent.
        if (!press.IsPressed() && !press.WasPressedThisFrame() && !press.WasReleasedThisFrame()) continue;
        ProcessPointer(_touches[i], touchscreen.Position(i).ReadVector2(), press.WasPressedThisFrame(),
                       press.WasReleasedThisFrame(), press.IsPressed(), Vector2(0.0f), false);
    }
    HandOutTyping(firstPress, devices.EndOfTyping());
}

void EventSystem::HandOutTyping(TypingMark from, TypingMark to) {
    const Typing typed = InputSystem::Current().Devices().TypingBetween(from, to);
    // The selection is read at the time of the call, so the second call of a frame reaches
    // whatever a press selected in between.
    Execute<IUpdateSelectedHandler>(_selected.Get(),
                                    [&](IUpdateSelectedHandler& handler) { handler.OnUpdateSelected(typed); });
}

void EventSystem::ProcessPointer(Pointer& pointer, Vector2 position, bool pressedNow, bool releasedNow, bool held,
                                 Vector2 scroll, bool hovers) {
    // A new press starts with no movement. A finger lifted at (100, 100) and put down at (400,
    // 300) would otherwise report a delta of (300, 200), though nothing was dragged.
    pointer.Delta = pressedNow ? Vector2(0.0f) : position - pointer.Position;
    pointer.Position = position;
    pointer.ScrollDelta = scroll;
    const std::vector<CanvasHit>& hits = RaycastAll(position);
    const CanvasHit* top = hits.empty() ? nullptr : &hits.front();
    SceneObject* under = top ? &top->Hit->Owner() : nullptr;
    pointer.EnterCamera = top ? top->Owner->EventCamera() : nullptr;

    // A finger is over something only while it touches.
    if (hovers || pressedNow) Hover(pointer, under);
    if (pressedNow) Press(pointer, top);
    // Drag also runs in the release frame, so the last movement is delivered before Release clears
    // the state. A press and release within one frame still pass through Press, Drag and Release
    // in turn.
    if (pointer.Pressed && (held || releasedNow)) Drag(pointer);
    if (releasedNow && pointer.Pressed) Release(pointer, under);
    // The exit comes after Release, so the object hears up and click while the finger still counts
    // as over it.
    if (!hovers && releasedNow) Hover(pointer, nullptr);
    if (pointer.IsScrolling()) {
        ExecuteHierarchy<IScrollHandler>(under, [&](IScrollHandler& handler) { handler.OnScroll(pointer); });
    }
}

void EventSystem::Press(Pointer& pointer, const CanvasHit* hit) {
    SceneObject* under = hit ? &hit->Hit->Owner() : nullptr;
    pointer.Pressed = true;
    pointer.PressPosition = pointer.Position;
    pointer.PressCamera = hit ? hit->Owner->EventCamera() : nullptr;
    pointer.EligibleForClick = true;
    pointer.Dragging = false;
    pointer.UseDragThreshold = true;
    // The selection changes before the down event, so a down handler sees the new one. Pressing on
    // nothing, or on objects that take no selection, passes null and clears it.
    SetSelected(FindHandler<ISelectHandler>(under));

    SceneObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        under, [&](IPointerDownHandler& handler) { handler.OnPointerDown(pointer); });
    // An object that handles clicks but not downs must still be remembered, or Release would have
    // nothing to compare with and could not send its click.
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(under);
    pointer.PointerPress = pressed;
    SceneObject* dragged = FindHandler<IDragHandler>(under);
    pointer.PointerDrag = dragged;
    Execute<IInitializePotentialDragHandler>(
        dragged, [&](IInitializePotentialDragHandler& handler) { handler.OnInitializePotentialDrag(pointer); });
}

void EventSystem::Drag(Pointer& pointer) {
    SceneObject* dragged = pointer.PointerDrag.Get();
    if (!dragged) return;
    bool began = false;
    if (!pointer.Dragging) {
        // Measured from where the press began, not from the last frame. A press at (100, 100) that
        // reaches (106, 108) has moved exactly 10 pixels and begins the drag; slow movement adds
        // up over several frames.
        const bool farEnough = Magnitude(pointer.Position - pointer.PressPosition) >= kDragThreshold;
        if (pointer.UseDragThreshold && !farEnough) return;
        // Press sets UseDragThreshold before it calls the down and potential drag handlers, so
        // they can turn it off. Any movement then begins the drag, but a still pointer does not.
        if (!pointer.UseDragThreshold && pointer.Delta == Vector2(0.0f)) return;
        Execute<IBeginDragHandler>(dragged, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(pointer); });
        pointer.Dragging = true;
        pointer.EligibleForClick = false;
        began = true;
        // What was pressed is let go: the press has become a drag of something else.
        if (SceneObject* pressed = pointer.PointerPress.Get(); pressed && pressed != dragged) {
            Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(pointer); });
            // Cleared so that Release finds no pressed object and does not send a second up.
            pointer.PointerPress = nullptr;
        }
    }
    if (began || pointer.Delta != Vector2(0.0f)) {
        // The handle is read again because the begin handler may have changed or destroyed the
        // dragged object.
        Execute<IDragHandler>(pointer.PointerDrag.Get(), [&](IDragHandler& handler) { handler.OnDrag(pointer); });
    }
}

void EventSystem::Release(Pointer& pointer, SceneObject* under) {
    SceneObject* pressed = pointer.PointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(pointer); });
    // A click needs the release to resolve to the same object as the press. Pressing a button's
    // label and releasing on its icon both lead up to the button, so it is clicked; releasing
    // outside it finds another object or null.
    if (pressed && pointer.EligibleForClick && FindHandler<IPointerClickHandler>(under) == pressed) {
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& handler) { handler.OnPointerClick(pointer); });
    }
    if (pointer.Dragging) {
        Execute<IEndDragHandler>(pointer.PointerDrag.Get(),
                                 [&](IEndDragHandler& handler) { handler.OnEndDrag(pointer); });
    }
    // Reset only after the handlers have run, since they read the press and drag state from this
    // same pointer.
    pointer.Pressed = false;
    pointer.Dragging = false;
    pointer.EligibleForClick = false;
    pointer.PointerPress = nullptr;
    pointer.PointerDrag = nullptr;
}

void EventSystem::Hover(Pointer& pointer, SceneObject* target) {
    if (pointer.PointerEnter.Get() == target) return;
    _path.clear();
    // The path runs from the target up to its root. Moving from child A to child B of one parent
    // gives A an exit and B an enter, while the parent, in both paths, hears nothing.
    for (SceneObject* at = target; at; at = at->Parent()) _path.push_back(at);
    const auto inPath = [this](const SceneObject* object) {
        return std::find(_path.begin(), _path.end(), object) != _path.end();
    };
    // Objects that stay under the pointer hear nothing; those it left hear an exit, the new ones an enter.
    std::vector<Handle<SceneObject>> left;
    for (const Handle<SceneObject>& was : pointer.Hovered) {
        if (was && !inPath(was.Get())) left.push_back(was);
    }
    const std::vector<Handle<SceneObject>> before = std::move(pointer.Hovered);
    pointer.Hovered.clear();
    for (SceneObject* now : _path) pointer.Hovered.emplace_back(now);
    // The new hover state is complete before the first handler runs, so an exit handler that asks
    // what is hovered gets the new target.
    pointer.PointerEnter = target;
    for (const Handle<SceneObject>& object : left) {
        Execute<IPointerExitHandler>(object.Get(),
                                     [&](IPointerExitHandler& handler) { handler.OnPointerExit(pointer); });
    }
    for (const Handle<SceneObject>& now : pointer.Hovered) {
        const bool wasThere = std::any_of(before.begin(), before.end(),
                                          [&](const Handle<SceneObject>& was) { return was.Get() == now.Get(); });
        if (!wasThere) {
            Execute<IPointerEnterHandler>(now.Get(),
                                          [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(pointer); });
        }
    }
}

void GraphicRaycaster::OnEnable() {
    EventSystem::Current();
}

void EventSystem::LetGo(Pointer& pointer) {
    // With null as the object under the pointer no click can match, so the pressed object hears
    // only up, and end drag if it was dragging.
    if (pointer.Pressed) Release(pointer, nullptr);
    Hover(pointer, nullptr);
}

}  // namespace Mitosa
