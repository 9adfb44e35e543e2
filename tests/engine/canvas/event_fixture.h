// A canvas that takes hits, a pointer driven through the input feed, and a handler that writes down its events.
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "canvas_fixture.h"
#include "engine/canvas/event_system.h"
#include "engine/canvas/pointer_event.h"
#include "engine/input/input_system.h"

namespace Mitosa::Testing {

/// Writes "Name.Event" into a list that the test shares.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
public:
    std::string Name;
    // Not owned, and must outlive the recorder's last event. While it is null, events are dropped.
    std::vector<std::string>* Heard = nullptr;
    Vector2 LastScroll{0.0f};

    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Note("PotentialDrag"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    // The delta is copied because the event data belongs to the caller. The note also tells
    // whether the data counted as scrolling during the call, so an event sent without a delta
    // shows up under another name.
    void OnScroll(PointerEventData& data) override {
        LastScroll = data.ScrollDelta;
        Note(data.IsScrolling() ? "Scroll" : "ScrollWithoutDelta");
    }

private:
    void Note(const char* event) {
        if (Heard) Heard->push_back(fmt::format("{}.{}", Name, event));
    }
};

// Input is only queued on the feed; the frame that follows turns it into events. The helpers below
// pair the two, and a test that needs several inputs in one frame uses the feed directly.
class EventTest : public CanvasTest {
protected:
    /// A canvas on screen pixels that takes hits.
    Canvas& MakeHitCanvas() {
        Canvas& canvas = MakeCanvas();
        canvas.Owner().AddComponent<GraphicRaycaster>();
        return canvas;
    }

    // Recorders made here share one list, so the order of events across different objects can be
    // compared too. A recorder handles all the pointer events above, which keeps those that go to
    // a single object from reaching its ancestors.
    Recorder& Record(SceneObject& object, std::string name) {
        Recorder& recorder = object.AddComponent<Recorder>();
        recorder.Name = std::move(name);
        recorder.Heard = &_heard;
        return recorder;
    }

    /// What was heard since the last call.
    std::vector<std::string> Take() { return std::exchange(_heard, {}); }

    InputDevices& Feed() { return InputSystem::Current().Devices(); }
    /// Screen pixels; the canvas's centre is at (640, 360).
    void MoveTo(Vector2 at) {
        Feed().MouseMoved(at);
        Frame();
    }
    void Press(Vector2 at) {
        // The move goes in before the button, so the press is taken at `at` and not where the
        // pointer was.
        Feed().MouseMoved(at);
        Feed().MouseButtonDown(MouseButton::Left);
        Frame();
    }
    void Release() {
        Feed().MouseButtonUp(MouseButton::Left);
        Frame();
    }
    // The press and the release fall into two separate frames.
    void Click(Vector2 at) {
        Press(at);
        Release();
    }

    std::vector<std::string> _heard;
};

}  // namespace Mitosa::Testing
