/*
 * Checks bindings that drive an object's state: visibility, animator, transform, layout, drawing
 * order and particles. A test builds a screen, changes the model and reads the components back;
 * values flow the other way for bindings that seed the model from the element as they wake.
 * Whether the model or the element wins at that moment differs by binding, so it matters if a
 * value is set before or after the widget is added. Animated widgets go through StateTest, which
 * hands them its controller before they wake.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/animator/animator_controller.h"
#include "support/log_watch.h"
#include "widget_fixture.h"

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;

// Fades a panel in on "Show" and out on "Hide", each over a second.
constexpr std::string_view kPanel = R"(<AnimatorController default="Hidden">
  <Parameter name="Show" type="Trigger"/>
  <Parameter name="Hide" type="Trigger"/>
  <Parameter name="On" type="Bool"/>
  <Parameter name="Go" type="Trigger"/>
  <Parameter name="Number" type="Int"/>
  <Parameter name="Big" type="Int"/>
  <Parameter name="Amount" type="Float"/>
  <Clip name="Off"><Track component="CanvasGroup" field="Alpha"><Key time="0" value="0"/></Track></Clip>
  <Clip name="In" length="1"><Track component="CanvasGroup" field="Alpha"><Key time="0" value="0"/><Key time="1" value="1"/></Track></Clip>
  <Clip name="On"><Track component="CanvasGroup" field="Alpha"><Key time="0" value="1"/></Track></Clip>
  <Clip name="Out" length="1"><Track component="CanvasGroup" field="Alpha"><Key time="0" value="1"/><Key time="1" value="0"/></Track></Clip>
  <State name="Hidden" clip="Off"><Transition to="Showing"><Condition parameter="Show"/></Transition></State>
  <State name="Showing" clip="In"><Transition to="Shown" exitTime="1"/></State>
  <State name="Shown" clip="On"><Transition to="Hiding"><Condition parameter="Hide"/></Transition></State>
  <State name="Hiding" clip="Out"><Transition to="Hidden" exitTime="1"/></State>
</AnimatorController>)";

// Adds a panel controller to the widget fixture. It is parsed anew for each test, since gtest
// creates a fixture object per test.
class StateTest : public WidgetTest {
protected:
    StateTest() {
        AssetError error;
        _controller = AnimatorController::Parse(kPanel, "Panel.xml", error);
        EXPECT_TRUE(_controller) << error.ToString();
    }

    /// Builds a widget with an animator that plays the panel's controller, and wakes it under the screen.
    SceneObject& AddAnimated(std::string_view text) {
        TemplateResult result = TemplateLoader::Current().Build(text, "Widget.xml");
        EXPECT_TRUE(result.Root) << (result.Error ? result.Error->ToString() : "");
        // Set before the widget joins the world, because a binding that wakes there may need a
        // state from the animator at once. The markup has to contain an Animator.
        result.Root->GetComponent<Animator>()->SetController(_controller.get());
        return World::Current().Add(std::move(result.Root), _screen);
    }

    // Owns the controller; the animators are handed a bare pointer to it.
    std::unique_ptr<AnimatorController> _controller;
};

TEST_F(StateTest, VisibilitySwitchesTheObjectAndHearsWhileItIsOff) {
    Screen(R"(<Object name="Badge"><VisibilityBinding Path="Count" CheckType="Greater"/></Object>
<Object name="Switch"><VisibilityBinding Path="Flag" OverrideTarget="@Other" Invert="true"/><Object name="Other"/></Object>)");
    SceneObject& badge = *_screen->Find("Badge");
    EXPECT_FALSE(badge.ActiveSelf());
    Model().Count.SetValue(2);
    EXPECT_TRUE(badge.ActiveSelf());
    // The 0 switches the badge off and the 1 must switch it on again, so the binding has to keep
    // listening on an inactive object.
    Model().Count.SetValue(0);
    Model().Count.SetValue(1);
    EXPECT_TRUE(badge.ActiveSelf());
    // Flag starts false and Invert makes that visible. OverrideTarget moves the effect to the
    // child, so the object holding the binding stays active.
    EXPECT_TRUE(_screen->Find("Switch/Other")->ActiveSelf());
    Model().Flag.SetValue(true);
    EXPECT_FALSE(_screen->Find("Switch/Other")->ActiveSelf());
    EXPECT_TRUE(_screen->Find("Switch")->ActiveSelf());
}

TEST_F(StateTest, AnAnimatedPanelOpensInItsEndStateThenPlaysAtItsScale) {
    Screen("");
    SceneObject& panel = AddAnimated(R"(<Object name="Panel"><CanvasGroup/><Animator/>
  <VisibilityBinding Path="Flag" Mode="Animator" AnimatorScale="2"/></Object>)");
    Animator& animator = *panel.GetComponent<Animator>();
    CanvasGroup& group = *panel.GetComponent<CanvasGroup>();
    EXPECT_TRUE(animator.IsInState("Hidden")) << "hidden at once, without playing a hide";
    EXPECT_EQ(group.Alpha, 0.0f);
    // A scale of 2 stretches the animation to twice its length: speed 1 / 2 = 0.5.
    EXPECT_EQ(animator.Speed, 0.5f);

    Model().Flag.SetValue(true);
    Step(1.0);
    EXPECT_TRUE(animator.IsInState("Showing"));
    EXPECT_NEAR(group.Alpha, 0.5f, 0.05f) << "at half speed, half way after a second";
    // Together 2.1 seconds at half speed make 1.05 of the one-second clip, just past the exit time
    // that leads to Shown.
    Step(1.1);
    EXPECT_TRUE(animator.IsInState("Shown"));
    EXPECT_TRUE(panel.ActiveSelf());
}

TEST_F(StateTest, AnAnimatorScaleOfZeroCountsAsAHundredthAndTheFirstTrueJumpsToShown) {
    Screen("");
    // Set before the widget exists, so true is the first value the binding sees and no fade is
    // played: alpha is 1 without a step.
    Model().Flag.SetValue(true);
    SceneObject& panel = AddAnimated(R"(<Object name="Panel"><CanvasGroup/><Animator/>
  <VisibilityBinding Path="Flag" Mode="Animator" AnimatorScale="0"/></Object>)");
    // 0 is taken as 0.01, and 1 / 0.01 = 100, which avoids a division by zero.
    EXPECT_EQ(panel.GetComponent<Animator>()->Speed, 100.0f);
    EXPECT_TRUE(panel.GetComponent<Animator>()->IsInState("Shown"));
    EXPECT_EQ(panel.GetComponent<CanvasGroup>()->Alpha, 1.0f);
}

TEST_F(StateTest, AnimatorParametersFollowTheModelAndComeBackWhenShownWithoutRefiring) {
    Screen("");
    // KeepStateOnDisable leaves the animator's own values alone while hidden, so a value that
    // returns later comes from its binding. The controller has no parameter "Missing"; that
    // binding must not disturb its neighbour on the same Count.
    SceneObject& object = AddAnimated(R"(<Object name="Face"><Animator KeepStateOnDisable="true"/>
  <AnimatorParameterBinding Path="Flag" Parameter="On"/>
  <AnimatorParameterBinding Path="Go" Parameter="Go"/>
  <AnimatorParameterBinding Path="Count" Parameter="Missing"/>
  <AnimatorParameterBinding Path="Count" Parameter="Number"/>
  <AnimatorParameterBinding Path="Wide" Parameter="Big"/>
  <AnimatorParameterBinding Path="Level" Parameter="Amount"/></Object>)");
    Animator& animator = *object.GetComponent<Animator>();
    Model().Flag.SetValue(true);
    EXPECT_TRUE(animator.GetBool("On"));
    Model().Go.Invoke();
    EXPECT_TRUE(animator.IsTriggerSet("Go"));
    Model().Count.SetValue(4);
    // 2^32 + 5 is 4294967301; its low 32 bits are 5.
    Model().Wide.SetValue((1LL << 32) + 5);
    Model().Level.SetValue(0.75f);
    EXPECT_EQ(animator.GetInteger("Number"), 4);
    EXPECT_EQ(animator.GetInteger("Big"), 5) << "cut to 32 bits";
    EXPECT_EQ(animator.GetFloat("Amount"), 0.75f);

    // Both are undone by hand before hiding. Showing the object writes the flag's true again,
    // since it is a lasting value, but a command is a single moment and must not set the trigger a
    // second time.
    animator.ResetTrigger("Go");
    animator.SetBool("On", false);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(animator.GetBool("On")) << "the value comes back when shown";
    EXPECT_FALSE(animator.IsTriggerSet("Go")) << "a command is not fired again";
}

TEST_F(StateTest, ScalesAreTakenOverWhenZeroAndPickedFromRows) {
    Screen(R"(<Object name="Cell" scale="2 3 1"><ScaleBinding Path="Place"/></Object>
<Object name="Stepped" scale="7 7 7"><ScaleIntBinding Path="Count" _elements="1:1 1 1; 2:2 2 2"/></Object>)");
    WidgetModel& model = Model();
    // Place is still zero when Cell wakes, so the scale goes from the element into the model
    // instead of shrinking the element to nothing.
    EXPECT_EQ(model.Place.Value(), Vector2(2, 3)) << "a zero value takes the element's scale";
    model.Place.SetValue(Vector2(4, 5));
    EXPECT_EQ(_screen->Find("Cell")->LocalScale(), Vector3(4, 5, 1));

    SceneObject& stepped = *_screen->Find("Stepped");
    model.Count.SetValue(2);
    EXPECT_EQ(stepped.LocalScale(), Vector3(2.0f));
    model.Count.SetValue(5);
    EXPECT_EQ(stepped.LocalScale(), Vector3(7.0f)) << "outside the rows: the scale it woke with";

    // No longer zero before Later is added, so this time the model wins, the reverse of Cell.
    model.Place.SetValue(Vector2(2, 2));
    SceneObject& later = AddWidget(R"(<Object name="Later"><ScaleBinding Path="Place"/></Object>)");
    EXPECT_EQ(later.LocalScale(), Vector3(2, 2, 1)) << "a value that is not zero scales the element";
}

TEST_F(StateTest, RectanglesAreWrittenAndReadBack) {
    Screen(R"(<RectTransform/>
<Object name="Moved"><RectTransform/><PositionBinding Path="Place"/></Object>
<Object name="Bounds"><RectTransform/><RectBinding Path="Bounds"/></Object>
<Object name="World" position="3 4 0"><Object name="Marker"><RectTransform/><PositionBinding Path="Place" Mode="WorldPosition"/></Object></Object>
<Object name="Self"><TransformBinding Path="Anchor"/></Object>)");
    WidgetModel& model = Model();
    // Moved and Marker both follow Place, one relative to its anchor and one in world space.
    // Marker's parent sits at (3, 4), so writing the value as a local position would land it at
    // (13, 24).
    model.Place.SetValue(Vector2(10, 20));
    EXPECT_EQ(At<RectTransform>("Moved").AnchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(Vector2(_screen->Find("World/Marker")->WorldPosition()), Vector2(10, 20));
    At<RectTransform>("World/Marker").Refresh();
    EXPECT_EQ(Vector2(_screen->Find("World/Marker")->WorldPosition()), Vector2(10, 20)) << "its rectangle agrees";
    // Bounds and Anchor are not set by the test; the bound elements fill them in.
    EXPECT_EQ(model.Bounds.Value(), At<RectTransform>("Bounds").GetRect());
    EXPECT_EQ(model.Anchor.Value().Get(), _screen->Find("Self"));

    // A nonzero value, to show the contrast with ScaleBinding: the size binding replaces even (9,
    // 9) with the element's 100 by 100.
    model.Place.SetValue(Vector2(9, 9));
    SceneObject& sized = AddWidget(R"(<Object name="Sized"><RectTransform/><RectSizeBinding Path="Place"/></Object>)");
    EXPECT_EQ(model.Place.Value(), Vector2(100, 100)) << "the element's size wins when it wakes";
    model.Place.SetValue(Vector2(30, 40));
    EXPECT_EQ(sized.GetComponent<RectTransform>()->SizeDelta(), Vector2(30, 40));
}

TEST_F(StateTest, APhasedPositionIsAFractionOfTheParentAndAZeroParentReportsNothing) {
    // The parent is 200 wide and 0 high. Knob ends at 0.25 * 200 = 50, while the vertical binding
    // would have to divide by zero to read its fraction and must leave Level untouched rather than
    // store a NaN.
    Screen(R"(<RectTransform _sizeDelta="200 0"/>
<Object name="Knob"><RectTransform/><PositionPhasedBinding Path="Level"/></Object>
<Object name="Up"><RectTransform/><PositionPhasedBinding Path="Level" Mode="Vertical"/></Object>)");
    WidgetModel& model = Model();
    EXPECT_EQ(model.Level.Value(), 0.0f) << "read back from the element, but not through a parent of no height";
    model.Level.SetValue(0.25f);
    EXPECT_EQ(At<RectTransform>("Knob").AnchoredPosition().x, 50.0f);
    EXPECT_FALSE(std::isnan(model.Level.Value()));
}

TEST_F(StateTest, PlacesAndTurnsFollowTheirRules) {
    Screen(R"(<Object name="Grid"><PositionCellStepBinding Path="Place" CellSize="100 100"/></Object>
<Object name="Padded"><PositionCellStepBinding Path="Place" CellSize="10 10" InnerPadding="1 2 3 4"/></Object>
<Object name="Dial"><RotationAxisBinding Path="Level" Axis="Z" PhasedInput="true" AngleEnd="90"/></Object>
<Object name="Spun"><RotationBinding Path="Turn"/></Object>)");
    WidgetModel& model = Model();
    model.Place.SetValue(Vector2(2, -1));
    // The position is cell times step: 2 * 100 and -1 * 100. For Padded below, the padding makes a
    // step amount to 20 along x and 40 along y, giving 40 and -40.
    EXPECT_EQ(_screen->Find("Grid")->LocalPosition(), Vector3(200, -100, 0));
    EXPECT_EQ(_screen->Find("Padded")->LocalPosition(), Vector3(40, -40, 0));
    model.Level.SetValue(0.5f);
    // Phased input maps 0 to 1 onto the angles up to AngleEnd, so 0.5 gives 45 and 3 is held at
    // 90.
    EXPECT_NEAR(ToEuler(_screen->Find("Dial")->LocalRotation()).z, 45.0f, 0.01f);
    model.Level.SetValue(3.0f);
    EXPECT_NEAR(ToEuler(_screen->Find("Dial")->LocalRotation()).z, 90.0f, 0.01f) << "held to the end angle";
    // Turn is not set here, so the binding has seen just its zero start value, which cannot be
    // scaled to unit length without producing NaN.
    const Quaternion turn = _screen->Find("Spun")->LocalRotation();
    EXPECT_FALSE(std::isnan(turn.w)) << "the all-zero start rotation counts as none";
}

TEST_F(StateTest, OrdersAlphasLayoutsAndWidgetStatesFollowTheModel) {
    Screen(
        R"(<Object name="Popup"><Canvas/><CanvasSortingOrderBoolBinding Path="Flag" AboveOrder="Modal" OrderOnTrue="5"/>
  <CanvasGroup/><CanvasGroupAlphaBinding Path="Level"/></Object>
<Object name="Layer"><Canvas/><CanvasSortingOrderBinding Path="Count"/></Object>
<Object name="Group"><SortingGroup _sortingOrder="10"/><SortingGroupBinding Path="Count" CaptureOffset="true"/>
  <Object name="Cell"><SpriteRenderer/></Object></Object>
<Object name="Row"><RectTransform/><HorizontalLayoutGroup/><LayoutBinding Path="Level"/></Object>
<Object name="Item"><RectTransform/><LayoutElement/><LayoutBinding Path="Level" ParameterType="PreferredWidth"/></Object>
<Object name="Play"><Button/><InteractableBinding Path="Flag"/></Object>
<Object name="List"><RectTransform/><ScrollRect Horizontal="false"/><SetActiveScrollRectBinding Path="Other"/></Object>
<Object name="Range"><RectTransform/><Slider/><SliderMaxBinding Path="Count"/></Object>)");
    WidgetModel& model = Model();
    // The state while Flag and Other are false: the popup already sits at the Modal order of 1000,
    // to which a true flag adds 5.
    EXPECT_EQ(At<Canvas>("Popup").SortingOrder, 1000);
    EXPECT_FALSE(At<Button>("Play").Interactable());
    EXPECT_FALSE(At<ScrollRect>("List").Vertical);
    model.Flag.SetValue(true);
    model.Level.SetValue(0.5f);
    model.Count.SetValue(7);
    model.Other.SetValue(true);
    EXPECT_EQ(At<Canvas>("Popup").SortingOrder, 1005);
    EXPECT_EQ(At<CanvasGroup>("Popup").Alpha, 0.5f);
    EXPECT_EQ(At<Canvas>("Layer").SortingOrder, 7);
    // CaptureOffset keeps the 10 from the markup and adds Count, and the sum reaches the renderer
    // of the child object.
    EXPECT_EQ(At<SpriteRenderer>("Group/Cell").SortingOrder, 17) << "the order it woke with is the offset";
    EXPECT_EQ(At<HorizontalLayoutGroup>("Row").Spacing, 0.5f);
    EXPECT_EQ(At<LayoutElement>("Item").PreferredWidth, 0.5f);
    EXPECT_TRUE(At<Button>("Play").Interactable());
    EXPECT_TRUE(At<ScrollRect>("List").Vertical);
    EXPECT_FALSE(At<ScrollRect>("List").Horizontal) << "never an axis the view did not allow";
    EXPECT_EQ(At<Slider>("Range").MaxValue, 7.0f);
}

TEST_F(StateTest, ParticlesPlayWhileAFlagHoldsAndOnEachCommand) {
    // PlayOnAwake is off, so a running system can come from the binding alone.
    Screen(R"(<Object name="Sparks"><ParticleSystem PlayOnAwake="false"/><ParticleEmissionBinding Path="Flag"/></Object>
<Object name="Burst"><ParticleSystem PlayOnAwake="false"/><ParticleEmissionBinding Path="Go"/></Object>)");
    ParticleSystem& sparks = At<ParticleSystem>("Sparks");
    EXPECT_FALSE(sparks.IsPlaying());
    Model().Flag.SetValue(true);
    EXPECT_TRUE(sparks.IsPlaying());
    Model().Flag.SetValue(false);
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_FALSE(At<ParticleSystem>("Burst").IsPlaying());
    Model().Go.Invoke();
    EXPECT_TRUE(At<ParticleSystem>("Burst").IsPlaying());
}

}  // namespace
}  // namespace Mitosa::Testing
