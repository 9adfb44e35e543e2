/*
 * Checks which graphics a pointer hits and which events their objects then get, in what order.
 * Mouse and touch input is put on the feed, a frame turns it into events, and recorders on the
 * scene objects write them into one shared list. Take empties that list, so a comparison covers
 * only what came since the previous one; calls to it without a comparison throw away events that a
 * step is not about.
 */
#include <gtest/gtest.h>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/event_trigger.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "event_fixture.h"

namespace Mitosa {
namespace {

using Testing::EventTest;
using Testing::Recorder;
using Strings = std::vector<std::string>;

TEST_F(EventTest, RaycastFindsEveryGraphicThatTakesHitsTopmostFirst) {
    Canvas& canvas = MakeHitCanvas();
    SceneObject& root = canvas.Owner();
    UIImage& back = ImageBox(root, {0, 0}, {200, 200}, "Back");
    UIImage& front = ImageBox(root, {0, 0}, {100, 100}, "Front");
    ImageBox(root, {0, 0}, {100, 100}, "NoTarget").RaycastTarget = false;
    SceneObject& blocked = Box(root, {0, 0}, {100, 100});
    blocked.AddComponent<CanvasGroup>().BlocksRaycasts = false;
    ImageBox(blocked, {0, 0}, {100, 100}, "UnderGroup");
    // The masked image is centred at 940 - 200 = 740 and would span 690 to 790, but the viewport
    // shows only 930 to 950. The ray at x = 720 below passes through the hidden part and has to
    // reach Back.
    SceneObject& viewport = Box(root, {300, 0}, {20, 20});
    viewport.AddComponent<RectMask>();
    ImageBox(viewport, {-200, 0}, {100, 100}, "ClippedAway");
    // A canvas that overrides its sorting at a higher order is above the other whatever its place.
    SceneObject& popup = Box(root, {0, 0}, {300, 300}, "Popup");
    Canvas& popupCanvas = popup.AddComponent<Canvas>();
    popupCanvas.OverrideSorting = true;
    popupCanvas.SortingOrder = 1;
    popup.AddComponent<GraphicRaycaster>();
    UIImage& over = ImageBox(popup, {0, 0}, {50, 50}, "Over");
    // As first sibling the popup would be the lowest by place, so Over can come first only through
    // the sorting order.
    popup.SetAsFirstSibling();
    Frame();

    std::vector<Graphic*> hits;
    for (const CanvasHit& hit : EventSystem::Current().RaycastAll({640, 360})) hits.push_back(hit.Hit);
    EXPECT_EQ(hits, (std::vector<Graphic*>{&over, &front, &back}));
    // Front ends at x = 690 and Back at 740, so Back is the one left here. The popup's own
    // 300-wide box has no graphic and takes no hit.
    EXPECT_EQ(EventSystem::Current().RaycastTop({720, 360}), &back.Owner());

    // Without its raycaster a canvas takes no hits.
    popup.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current().RaycastTop({640, 360}), &front.Owner());
}

TEST_F(EventTest, EventsGoToAllHandlersOfTheNearestHandlingAncestor) {
    Canvas& canvas = MakeHitCanvas();
    SceneObject& panel = Box(canvas.Owner(), {0, 0}, {200, 200}, "Panel");
    Record(panel, "A");
    Record(panel, "B");
    // The icon takes the hit but handles nothing yet, so its events climb to the panel, where both
    // recorders get them in the order they were added.
    SceneObject& icon = ImageBox(panel, {0, 0}, {50, 50}, "Icon").Owner();
    Frame();

    Click({640, 360});
    EXPECT_EQ(Take(), (Strings{"A.Enter", "B.Enter", "A.Down", "B.Down", "A.PotentialDrag", "B.PotentialDrag", "A.Up",
                               "B.Up", "A.Click", "B.Click"}));

    // The icon handles clicks itself now: it gets them, and the panel only what the icon does not handle.
    Record(icon, "Icon");
    // Moving off the panel first makes the next click start with new Enter events. Unlike the
    // rest, Enter goes to the ancestors as well, so A and B still hear it.
    MoveTo({0, 0});
    Take();
    Click({640, 360});
    EXPECT_EQ(Take(), (Strings{"Icon.Enter", "A.Enter", "B.Enter", "Icon.Down", "Icon.PotentialDrag", "Icon.Up",
                               "Icon.Click"}));
}

TEST_F(EventTest, AMouseNeverReportedIsOverNothingUntilItMoves) {
    // The panel covers the whole screen, the corner where an unreported mouse would read as standing included.
    Canvas& canvas = MakeHitCanvas();
    SceneObject& panel = ImageBox(canvas.Owner(), {0, 0}, {1280, 720}, "Panel").Owner();
    Record(panel, "Panel");
    Frame();
    Frame();
    EXPECT_EQ(Take(), Strings{});
    EXPECT_EQ(EventSystem::Current().Hovered(), nullptr);

    MoveTo({640, 360});
    EXPECT_EQ(Take(), Strings{"Panel.Enter"});
    EXPECT_EQ(EventSystem::Current().Hovered(), &panel);
}

TEST_F(EventTest, ADragBeginsPastTheThresholdDragsInTheSameFrameAndCancelsTheClick) {
    Canvas& canvas = MakeHitCanvas();
    // The panel spans x from 440 to 840, so the pointer stays over it all the time and the missing
    // click below is due to the drag alone.
    SceneObject& panel = ImageBox(canvas.Owner(), {0, 0}, {400, 400}, "Panel").Owner();
    Record(panel, "P");
    Frame();

    Press({640, 360});
    Take();
    MoveTo({645, 360});  // within the threshold: still a press
    EXPECT_EQ(Take(), Strings{});
    // 20 pixels from the press is far enough, where 5 was not. The frame that begins the drag also
    // sends its first Drag.
    MoveTo({660, 360});
    EXPECT_EQ(Take(), (Strings{"P.BeginDrag", "P.Drag"}));
    MoveTo({660, 360});  // no movement, no drag event
    MoveTo({700, 380});
    EXPECT_EQ(Take(), Strings{"P.Drag"});
    Release();
    EXPECT_EQ(Take(), (Strings{"P.Up", "P.EndDrag"}));

    // A press released where it started is a click again.
    Click({700, 380});
    EXPECT_EQ(Take(), (Strings{"P.Down", "P.PotentialDrag", "P.Up", "P.Click"}));
}

TEST_F(EventTest, ReleasingElsewhereIsNoClickAndTheWheelScrollsWhatIsHovered) {
    Canvas& canvas = MakeHitCanvas();
    SceneObject& left = ImageBox(canvas.Owner(), {-100, 0}, {100, 100}, "Left").Owner();
    SceneObject& right = ImageBox(canvas.Owner(), {100, 0}, {100, 100}, "Right").Owner();
    Recorder& leftRecorder = Record(left, "L");
    Record(right, "R");
    Frame();

    // The press is on the left image, 490 to 590, and the release on the right one, 690 to 790.
    Press({540, 360});
    // A jump that is caught as a drag of the left one.
    MoveTo({740, 360});
    Release();
    const Strings heard = Take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "L.Click"), 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "R.Click"), 0);
    // The drag stays with the object it began on, though the pointer is now over the other.
    EXPECT_EQ(heard.back(), "L.EndDrag");

    MoveTo({540, 360});
    Take();
    // The wheel carries no position; the event goes to what the pointer rests on since the move
    // above.
    Feed().MouseWheel({0, 2});
    Frame();
    EXPECT_EQ(Take(), Strings{"L.Scroll"});
    EXPECT_EQ(leftRecorder.LastScroll, Vector2(0, 2));
}

TEST_F(EventTest, TouchesPressAndClickAndHoverOnlyWhileDown) {
    Canvas& canvas = MakeHitCanvas();
    SceneObject& button = ImageBox(canvas.Owner(), {0, 0}, {100, 100}, "Button").Owner();
    Record(button, "B");
    // Parks the mouse in the corner, away from the button, so the events below come from the touch
    // alone.
    Feed().MouseMoved({0, 0});
    Frame();

    Feed().TouchDown(7, {640, 360});
    Frame();
    EXPECT_EQ(Take(), (Strings{"B.Enter", "B.Down", "B.PotentialDrag"}));
    Feed().TouchUp(7, {640, 360});
    Frame();
    // A lifted finger hovers over nothing, so Exit follows the click without another movement.
    EXPECT_EQ(Take(), (Strings{"B.Up", "B.Click", "B.Exit"}));
}

TEST_F(EventTest, ATriggerOffersPressesAsEvents) {
    Canvas& canvas = MakeHitCanvas();
    EventTrigger& trigger = ImageBox(canvas.Owner(), {0, 0}, {100, 100}).Owner().AddComponent<EventTrigger>();
    Strings heard;
    // The press comes 10 pixels right of the button's centre, which shows that the data holds the
    // pointer's position and not the button's.
    trigger.PointerDown.Subscribe(
        [&](PointerEventData& data) { heard.push_back(fmt::format("Down {}", data.Position.x)); });
    trigger.PointerUp.Subscribe([&](PointerEventData&) { heard.push_back("Up"); });
    Frame();
    Click({650, 360});
    EXPECT_EQ(heard, (Strings{"Down 650", "Up"}));
}

TEST_F(EventTest, TurningTheSystemOffLetsGoOfWhatIsHeld) {
    Canvas& canvas = MakeHitCanvas();
    SceneObject& panel = ImageBox(canvas.Owner(), {0, 0}, {400, 400}, "Panel").Owner();
    Record(panel, "P");
    Frame();
    Press({640, 360});
    MoveTo({700, 360});
    Take();
    // No frame runs before the check: switching off sends the closing events at once, and without
    // a click. The button is still down on the feed, yet its release afterwards reaches nobody.
    EventSystem::Current().SetEnabled(false);
    EXPECT_EQ(Take(), (Strings{"P.Up", "P.EndDrag", "P.Exit"}));
    Release();
    EXPECT_EQ(Take(), Strings{});
    // Leaves the current system switched on, as the test found it.
    EventSystem::Current().SetEnabled(true);
}

}  // namespace
}  // namespace Mitosa
