/*
 * Drives buttons, toggles, sliders and scroll views with pointer input and checks their state,
 * their look and the changes they report. The fixtures put the widgets on a canvas that takes
 * pointer hits; pointer positions are screen points, with (640, 360) at the canvas centre. Input
 * goes through the event fixture to the widget, which changes its graphic, rects or value and
 * calls its subscribers. Tests run a frame after building the objects, so that the pointer meets a
 * laid out canvas.
 */
#include <gtest/gtest.h>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/content_size_fitter.h"
#include "engine/canvas/disabled_tint.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/slider.h"
#include "engine/scene/scene_object.h"
#include "event_fixture.h"

namespace Mitosa {
namespace {

using Testing::EventTest;

class WidgetTest : public EventTest {
protected:
    // Puts the image and the widget on one object, so that the image is both what the pointer hits
    // and what the widget tints. Widget must be a component with a TargetGraphic member.
    template <class Widget>
    Widget& MakeWidget(Vector2 position, Vector2 size) {
        UIImage& image = ImageBox(_canvas->Owner(), position, size, "Widget");
        Widget& widget = image.Owner().AddComponent<Widget>();
        widget.TargetGraphic = &image;
        return widget;
    }

    // Initialised after the EventTest base is built, so MakeHitCanvas can use it, and before the
    // constructor body of a derived fixture, which already needs the canvas.
    Canvas* _canvas = &MakeHitCanvas();
};

TEST_F(WidgetTest, AButtonShowsItsStateAndClicksOnlyWhileInteractable) {
    Button& button = MakeWidget<Button>({0, 0}, {100, 50});
    Graphic& graphic = *button.TargetGraphic;
    int clicks = 0;
    button.Clicked.Subscribe([&] { ++clicks; });
    Frame();
    EXPECT_EQ(graphic.StateTint(), button.Colors.Normal);

    MoveTo({640, 360});
    EXPECT_EQ(graphic.StateTint(), button.Colors.Highlighted);
    Press({640, 360});
    EXPECT_EQ(graphic.StateTint(), button.Colors.Pressed);
    // The pointer is still over the button, so it goes back to Highlighted and not to Normal.
    Release();
    EXPECT_EQ(graphic.StateTint(), button.Colors.Highlighted);
    EXPECT_EQ(clicks, 1);

    // The tint changes within the call; no frame is run before the check.
    button.SetInteractable(false);
    EXPECT_EQ(graphic.StateTint(), button.Colors.Disabled);
    Click({640, 360});
    EXPECT_EQ(clicks, 1);

    // A group above can turn it off too, or let the pointer through to what is behind.
    button.SetInteractable(true);
    CanvasGroup& group = _canvas->Owner().AddComponent<CanvasGroup>();
    group.Interactable = false;
    Click({640, 360});
    EXPECT_EQ(clicks, 1);
    group.Interactable = true;
    // Here the button is interactable again but the pointer no longer hits it. The final click,
    // with both flags restored, shows that only the group was holding the clicks back.
    group.BlocksRaycasts = false;
    Click({640, 360});
    EXPECT_EQ(clicks, 1);
    group.BlocksRaycasts = true;
    Click({640, 360});
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetTest, TheOtherPartsOfADisabledButtonTakeTheirGreyAndGiveItBack) {
    Button& button = MakeWidget<Button>({0, 0}, {100, 50});
    // Read before anything is disabled, to show later that the target's own tint is multiplied and
    // not replaced.
    const Color lipTint = button.TargetGraphic->Tint;
    UIImage& label = ImageBox(button.Owner(), {0, 0}, {80, 30}, "Label");
    label.Tint = Color::Black();
    label.Owner().AddComponent<DisabledTint>().Tint = Color(0.5f, 0.6f, 0.7f, 0.8f);
    Frame();
    EXPECT_EQ(label.ShownTint(), Color::Black());

    button.SetInteractable(false);
    // The label takes the disabled tint as it is, without mixing in its own black.
    EXPECT_EQ(label.ShownTint(), Color(0.5f, 0.6f, 0.7f, 0.8f));
    // The target keeps its own multiplier.
    EXPECT_EQ(button.TargetGraphic->ShownTint(), lipTint * button.Colors.Disabled);
    button.SetInteractable(true);
    MoveTo({640, 360});
    EXPECT_EQ(label.ShownTint(), Color::Black());

    // A copy greys with its own button, not with the one it was made from.
    SceneObject& copy = _canvas->Owner().AddChild(button.Owner().Clone());
    Frame();
    Button& copied = *copy.GetComponent<Button>();
    Graphic& copiedLabel = *copy.Find("Label")->GetComponent<Graphic>();
    copied.SetInteractable(false);
    EXPECT_EQ(copiedLabel.ShownTint(), Color(0.5f, 0.6f, 0.7f, 0.8f));
    EXPECT_EQ(label.ShownTint(), Color::Black());
    // The same check the other way round: now the original is disabled and the copy is not, so a
    // link shared between the two would show in either direction.
    button.SetInteractable(false);
    copied.SetInteractable(true);
    EXPECT_EQ(copiedLabel.ShownTint(), Color::Black());
    EXPECT_NE(label.ShownTint(), Color::Black());

    // Taken off, it leaves the label its own colour.
    label.Owner().GetComponent<DisabledTint>()->SetEnabled(false);
    EXPECT_EQ(label.ShownTint(), Color::Black());
}

TEST_F(WidgetTest, AToggleFlipsOnClickAndReportsOnlyRealChanges) {
    Toggle& toggle = MakeWidget<Toggle>({0, 0}, {50, 50});
    UIImage& check = ImageBox(toggle.Owner(), {0, 0}, {30, 30}, "Check");
    toggle.Checkmark = &check;
    std::vector<bool> changes;
    toggle.Changed.Subscribe([&](bool on) { changes.push_back(on); });
    Frame();
    EXPECT_FALSE(check.Enabled());

    Click({640, 360});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    toggle.SetIsOn(true);
    // Turns the toggle off silently, so that the next click is a real change to on. Had the silent
    // change or the repeated SetIsOn been reported, the list would hold more than two entries.
    toggle.SetIsOnWithoutNotify(false);
    Click({640, 360});
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

TEST_F(WidgetTest, ASliderFollowsThePressAndTheDragAtOnce) {
    Slider& slider = MakeWidget<Slider>({0, 0}, {200, 20});
    SceneObject& area = Box(slider.Owner(), {0, 0}, {200, 20}, "HandleArea");
    RectTransform& handle = *RectTransform::Of(Box(area, {0, 0}, {10, 20}, "Handle"));
    RectTransform& fill = *RectTransform::Of(Box(slider.Owner(), {0, 0}, {0, 0}, "Fill"));
    // Both anchors start on the left edge and the box has no size of its own, so the fill's width
    // comes only from the anchors the slider sets.
    fill.SetAnchors({0, 0}, {0, 1});
    slider.HandleRect = &handle;
    slider.FillRect = &fill;
    slider.MaxValue = 10;
    std::vector<float> changes;
    slider.Changed.Subscribe([&](float value) { changes.push_back(value); });
    Frame();

    // The slider covers 540 to 740 on screen. A press 150 in is 0.75 of the way, or 7.5 of 10, and
    // the value jumps there although the handle was elsewhere.
    Press({540 + 150, 360});
    EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(fill.Size().x, 150);
    // No threshold: the first small movement already drags.
    MoveTo({540 + 152, 360});
    EXPECT_FLOAT_EQ(slider.Value(), 7.6f);
    MoveTo({900, 360});  // past the end
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    Release();

    slider.WholeNumbers = true;
    slider.SetValue(3.4f);
    slider.SetValue(3.2f);  // still 3: no change to report
    // One entry for each change of value: the drag past the end is held at 10, and 3.4 is rounded
    // to 3 before it is reported.
    EXPECT_EQ(changes, (std::vector<float>{7.5f, 7.6f, 10, 3}));
}

class ScrollTest : public WidgetTest {
protected:
    /// A 200x300 view onto a column 1000 high, its top at the view's top.
    ScrollTest() {
        SceneObject& view = ImageBox(_canvas->Owner(), {0, 0}, {200, 300}, "View").Owner();
        view.AddComponent<RectMask>();
        _scroll = &view.AddComponent<ScrollRect>();
        _scroll->Horizontal = false;
        SceneObject& content = Box(view, {0, 0}, {0, 1000}, "Content");
        _content = RectTransform::Of(content);
        // Anchored to the view's top edge with the pivot on top, the content's anchored y is the
        // distance scrolled: 0 at the top, 1000 - 300 = 700 at the bottom. Its width follows the
        // view.
        _content->SetAnchors({0, 1}, {1, 1});
        _content->SetPivot({0.5f, 1});
        _scroll->Content = _content;
        _scrollbar = &MakeWidget<Scrollbar>({300, 0}, {20, 300});
        // Puts value 1 at the upper end, to agree with a normalized position of 1 at the top.
        _scrollbar->Direction = SliderDirection::BottomToTop;
        _scroll->SetScrollbar(1, _scrollbar);
        _scroll->Changed.Subscribe([this](Vector2 position) { _reported.push_back(position.y); });
        Frame();
    }

    float Top() const { return _content->AnchoredPosition().y; }
    // Moves in two steps and leaves the pointer down, so that a test can look at the view in
    // mid-drag; the caller has to call Release().
    void Drag(Vector2 from, Vector2 to) {
        Press(from);
        MoveTo(from + (to - from) * 0.5f);
        MoveTo(to);
    }

    ScrollRect* _scroll;
    RectTransform* _content;
    Scrollbar* _scrollbar;
    std::vector<float> _reported;
};

TEST_F(ScrollTest, ADragMovesTheContentAndInertiaCarriesItOnSlowingDown) {
    EXPECT_FLOAT_EQ(_scroll->NormalizedPosition().y, 1);
    Drag({640, 300}, {640, 400});
    EXPECT_FLOAT_EQ(Top(), 100);
    Release();
    const float speed = _scroll->Velocity().y;
    EXPECT_GT(speed, 0);

    // A few frames show the content still moving but slower; the long run below must bring the
    // velocity to exactly zero, not merely close to it.
    Frame(5);
    EXPECT_GT(Top(), 100);
    EXPECT_LT(_scroll->Velocity().y, speed);
    Frame(500);
    EXPECT_EQ(_scroll->Velocity(), Vector2(0.0f));
    // The normalized position is 1 - Top / 700, so 350 scrolled would give 0.5. The scrollbar's
    // size is the visible share, 300 / 1000.
    EXPECT_NEAR(_scroll->NormalizedPosition().y, 1 - Top() / 700, 1e-4);
    EXPECT_NEAR(_scrollbar->Value(), _scroll->NormalizedPosition().y, 1e-4);
    EXPECT_NEAR(_scrollbar->Size(), 0.3f, 1e-4);
    EXPECT_NEAR(_reported.back(), _scroll->NormalizedPosition().y, 1e-4);
}

TEST_F(ScrollTest, PulledPastTheTopItStretchesReportsUnclampedAndSpringsBack) {
    Drag({640, 400}, {640, 300});
    // Pulled down 100 at the top: the rubber gives less than the pointer moved.
    EXPECT_LT(Top(), 0);
    EXPECT_GT(Top(), -100);
    Frame();
    // A negative Top makes 1 - Top / 700 greater than 1, and the value is passed on like that.
    EXPECT_GT(_scroll->NormalizedPosition().y, 1);
    EXPECT_GT(_scrollbar->Value(), 1);  // not held to 0..1
    // While the content is pulled past its end, the handle gets shorter than its usual share of
    // 0.3.
    EXPECT_LT(_scrollbar->Size(), 0.3f);
    Release();
    Frame(100);
    EXPECT_NEAR(Top(), 0, 0.5f);
    EXPECT_NEAR(_scrollbar->Value(), 1, 1e-3);
}

TEST_F(ScrollTest, AClampedViewStopsAtItsEdgeAndAnUnrestrictedOneFollowsThePointer) {
    struct Case {
        ScrollMovement Movement;
        float ExpectedTop;
    };
    _scroll->Inertia = false;  // nothing moves once the pointer lets go
    for (const Case& c : {Case{ScrollMovement::Clamped, 0}, Case{ScrollMovement::Unrestricted, -100}}) {
        SCOPED_TRACE(static_cast<int>(c.Movement));
        _scroll->Movement = c.Movement;
        // Both cases must start from the top, whatever the one before left behind.
        _scroll->SetNormalizedPosition(1, 1);
        Drag({640, 400}, {640, 300});
        EXPECT_NEAR(Top(), c.ExpectedTop, 1e-3);
        Release();
        // Time passes after the release to show that the unrestricted view stays at -100, with no
        // spring to pull it back.
        Frame(50);
        EXPECT_NEAR(Top(), c.ExpectedTop, 1e-3);
    }
}

TEST_F(ScrollTest, TheScrollbarAndTheWheelMoveTheContent) {
    _scrollbar->SetValue(0.5f);
    EXPECT_NEAR(Top(), 350, 1e-3);
    _scrollbar->SetValue(-0.1f);  // past the bottom: followed, not clamped
    // (1 - -0.1) * 700 = 770, which is 70 beyond the last regular position.
    EXPECT_NEAR(Top(), 770, 1e-3);
    _scroll->SetNormalizedPosition(1, 1);
    _scroll->ScrollSensitivity = 20;
    // The wheel goes to what is under the pointer, so the pointer has to be over the view first.
    // Two notches at a sensitivity of 20 move the content by 40.
    MoveTo({640, 360});
    Feed().MouseWheel({0, -2});
    Frame();
    EXPECT_NEAR(Top(), 40, 1e-3);
}

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsAndLetsTheButtonGo) {
    SceneObject& row = Box(_content->Owner(), {0, -50}, {200, 50}, "Row");
    // Hangs the row from the top centre of the content, which puts its middle 50 below the view's
    // top.
    RectTransform::Of(row)->SetAnchors({0.5f, 1}, {0.5f, 1});
    UIImage& image = row.AddComponent<UIImage>();
    Button& button = row.AddComponent<Button>();
    button.TargetGraphic = &image;
    int clicks = 0;
    button.Clicked.Subscribe([&] { ++clicks; });
    Frame();

    const Vector2 onRow{640, 360 + 150 - 50};  // the view's top is at 510
    Press(onRow);
    EXPECT_EQ(button.State(), SelectionState::Pressed);
    MoveTo(onRow + Vector2(0, 40));
    // The pointer is still down here: the drag itself takes the press away from the button, so the
    // release cannot count as a click.
    EXPECT_NE(button.State(), SelectionState::Pressed);
    Release();
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(Top(), 0);
}

TEST_F(ScrollTest, AListGrownByItsLayoutInTheFrameItOpensKeepsItsPlace) {
    // Content sized by its rows: until the layout step it is smaller than the view.
    SceneObject& list = Box(*_scroll->Owner().Parent(), {300, 0}, {200, 300}, "List");
    list.AddComponent<RectMask>();
    ScrollRect& scroll = list.AddComponent<ScrollRect>();
    scroll.Horizontal = false;
    // Opens 40 down the list while the content is only 100 high in a view of 300. Clamping against
    // that early size would pull it back to the top.
    SceneObject& content = Box(list, {0, 40}, {0, 100}, "Rows");
    RectTransform& rows = *RectTransform::Of(content);
    rows.SetAnchors({0, 1}, {1, 1});
    rows.SetPivot({0.5f, 1});
    content.AddComponent<VerticalLayoutGroup>().ChildForceExpandHeight = false;
    content.AddComponent<ContentSizeFitter>().VerticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 10; ++i) Box(content, {0, 0}, {200, 60}).AddComponent<LayoutElement>().PreferredHeight = 60;
    scroll.Content = &rows;
    Frame(10);
    // Ten rows of 60 without spacing give a scroll range of 600 - 300 = 300, so the starting 40 is
    // valid once layout has run. Zero velocity shows that no spring was started meanwhile.
    EXPECT_EQ(rows.Size().y, 600);
    EXPECT_FLOAT_EQ(rows.AnchoredPosition().y, 40);
    EXPECT_EQ(scroll.Velocity(), Vector2(0.0f));
}

}  // namespace
}  // namespace Mitosa
