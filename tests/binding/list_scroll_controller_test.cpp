/*
 * Drives a scroll controller directly, without waiting for engine frames, to check its motion, its
 * limits and its link with a scrollbar. Build sizes the content, hands the controller its parts
 * and enables it. A test then sets a speed, position or pointer event and advances time through
 * Steps or a single update. The content's y position is the scroll offset, from 0 at the start to
 * the content's length less the viewport's 200 at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "binding/lists/scroll_controller.h"
#include "list_fixture.h"

namespace Mitosa::Testing {
namespace {

using Core::Bindings::Scroll::MovementTypeEnum;
using Core::Bindings::Scroll::ScrollbarVisibilityEnum;
using Core::Bindings::Scroll::ScrollController;

/// A 200-unit viewport over a content of `length`, scrolled by a controller stepped by hand.
class ScrollControllerTest : public ListTest {
protected:
    // The content hangs from its top edge and is resized along axis 1, its height, so a greater
    // length grows downwards and leaves the start in place.
    void Build(float length, MovementTypeEnum movement = MovementTypeEnum::Elastic) {
        SceneObject& root = Place(R"(<Object name="View">
  <RectTransform _sizeDelta="300 200"/>
  <Object name="Content"><RectTransform _anchorMin="0 1" _anchorMax="1 1" _pivot="0 1" _sizeDelta="0 0"/></Object>
  <Object name="Bar"><RectTransform/><Scrollbar/></Object>
</Object>)");
        _viewport = RectTransform::Of(root);
        _content = RectTransform::Of(*root.Find("Content"));
        _content->SetSizeWithCurrentAnchors(1, length);
        _bar = root.Find("Bar")->GetComponent<Scrollbar>();
        // The parts and the movement type are set before Initialize and Enable, so the controller
        // starts with its final setup.
        _scroll.Content = _content;
        _scroll.Viewport = _viewport;
        _scroll.MovementType = movement;
        _scroll.Bar = _bar;
        _scroll.Initialize(true);
        _scroll.Enable();
    }
    float Position() const { return _content->AnchoredPosition().y; }
    void SetPosition(float y) { _content->SetAnchoredPosition({0, y}); }
    // Time passes only here or in a direct update: 50 steps of the default 0.02 make one second.
    void Steps(int count, float seconds = 0.02f) {
        for (int i = 0; i < count; ++i) _scroll.UpdateScrollbar(seconds);
    }

    RectTransform* _viewport = nullptr;
    RectTransform* _content = nullptr;
    Scrollbar* _bar = nullptr;
    ScrollController _scroll;
};

// After one second 13.5 percent of the speed is left, 135 of 1000. The content is long and its
// movement unrestricted, so no end disturbs the decay.
TEST_F(ScrollControllerTest, AFlingSlowsByTheDecelerationRateEachSecondAndStopsBelowAUnitASecond) {
    Build(100000, MovementTypeEnum::Unrestricted);
    _scroll.SetVelocity({0, 1000});
    Steps(50);
    EXPECT_NEAR(_scroll.Velocity().y, 135, 0.5);
    EXPECT_GT(Position(), 0);
    Steps(2000);
    // Decay alone would only make the speed ever smaller; exactly zero shows that it is cut off,
    // and the position must then hold still.
    EXPECT_EQ(_scroll.Velocity().y, 0);
    const float rest = Position();
    Steps(10);
    EXPECT_EQ(Position(), rest);
}

TEST_F(ScrollControllerTest, PulledPastItsEndTheContentSpringsBackSofterAfterTheWheel) {
    Build(1000);
    // A negative position pulls the content past its start, leaving a gap of 100 above it.
    SetPosition(-100);
    Steps(5);
    const float afterDrag = Position();
    EXPECT_GT(afterDrag, -100);
    Steps(100);
    EXPECT_NEAR(Position(), 0, 0.01);
    EXPECT_EQ(_scroll.Velocity().y, 0);

    // A wheel step that pulls it past its start: the spring is three times slower while the wheel turns.
    SetPosition(-100);
    PointerEventData wheel;
    // The wheel step is tiny so that it marks the wheel as turning while hardly moving the
    // content. Both springs thus start from about -100.
    wheel.ScrollDelta = {0, 0.0001f};
    _scroll.OnScroll(wheel);
    _scroll.UpdateScrollbar(0.02f);
    const float afterWheel = Position();
    SetPosition(-100);
    // Drops the speed left from the wheel's step, so that the two single updates can be compared.
    _scroll.StopMovement();
    _scroll.UpdateScrollbar(0.02f);
    // The softer spring has covered less of the way back to 0, so its position is still the lower
    // one.
    EXPECT_LT(afterWheel, Position());
}

TEST_F(ScrollControllerTest, AClampedContentNeverCoastsOrWheelsPastItsEnds) {
    Build(1000, MovementTypeEnum::Clamped);
    _scroll.SetVelocity({0, 5000});
    Steps(200);
    // 1000 of content less 200 of viewport leaves 800 to scroll.
    EXPECT_FLOAT_EQ(Position(), 800);
    PointerEventData wheel;
    wheel.ScrollDelta = {0, 500};
    _scroll.OnScroll(wheel);
    // A positive wheel delta moves towards the start, and OnScroll applies it at once without an
    // update. The next one would reach -700 and is held at 0.
    EXPECT_FLOAT_EQ(Position(), 300);
    wheel.ScrollDelta = {0, 1000};
    _scroll.OnScroll(wheel);
    EXPECT_FLOAT_EQ(Position(), 0);
}

// The drag's speed comes from distance over time, so 20 units in a frame of zero seconds must not
// become infinite or not a number.
TEST_F(ScrollControllerTest, AFrameOfNoTimeWhileDraggingLeavesTheSpeedAUsableNumber) {
    Build(1000);
    PointerEventData press;
    press.Position = {640, 360};
    _scroll.OnBeginDrag(press);
    press.Position = {640, 380};
    _scroll.OnDrag(press);
    _scroll.UpdateScrollbar(0);
    EXPECT_TRUE(std::isfinite(_scroll.Velocity().y));
    press.Position = {640, 400};
    _scroll.OnDrag(press);
    _scroll.UpdateScrollbar(0.02f);
    EXPECT_TRUE(std::isfinite(_scroll.Velocity().y));
    // The pointer went from 360 to 400, and the content follows it one to one, the frame of no
    // time included.
    EXPECT_FLOAT_EQ(Position(), 40);
    _scroll.OnEndDrag(press);
    // After release the content moves by its own speed, so a bad speed would now show up in the
    // position.
    Steps(5);
    EXPECT_TRUE(std::isfinite(Position()));
}

// The content is 50 shorter than the viewport. A fling may push it, but within two seconds it is
// back at its start.
TEST_F(ScrollControllerTest, AContentNoLongerThanItsViewportCannotScroll) {
    Build(150);
    _scroll.SetVelocity({0, 500});
    Steps(100);
    EXPECT_NEAR(Position(), 0, 0.01);
    EXPECT_EQ(ScrollController::InternalCalculateOffset(_scroll.ViewBounds(), _scroll.ContentBounds(), false, true,
                                                        MovementTypeEnum::Elastic, {0, 0}),
              Vector2(0, 0));
}

TEST_F(ScrollControllerTest, TheScrollbarFollowsBothWaysAndHidesWhenNothingScrolls) {
    Build(1000);
    SetPosition(400);
    Steps(1);
    // Position 400 is half of the 800 that can be scrolled, and the handle's size is the visible
    // share, 200 of 1000.
    EXPECT_NEAR(_bar->Value(), 0.5f, 1e-4);
    EXPECT_NEAR(_bar->Size(), 0.2f, 1e-4);

    // Less than 0.01 units of content: nothing moves.
    _bar->SetValue(0.5f - 0.004f / 800);
    EXPECT_FLOAT_EQ(Position(), 400);
    _bar->SetValue(0.25f);
    // The bar's value runs against the position, 1 at the start and 0 at the end: 0.75 of 800 is
    // 600.
    EXPECT_FLOAT_EQ(Position(), 600);

    _scroll.ScrollbarVisibility = ScrollbarVisibilityEnum::AutoHide;
    // Only 0.005 longer than the viewport, which is too little to count as scrollable, so the bar
    // hides. At 300 there are 100 units to scroll and it returns.
    _content->SetSizeWithCurrentAnchors(1, 200.005f);
    SetPosition(0);
    Steps(1);
    EXPECT_FALSE(_bar->Owner().ActiveSelf());
    _content->SetSizeWithCurrentAnchors(1, 300);
    Steps(1);
    EXPECT_TRUE(_bar->Owner().ActiveSelf());
}

}  // namespace
}  // namespace Mitosa::Testing
