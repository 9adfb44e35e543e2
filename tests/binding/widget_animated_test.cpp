/*
 * Runs the animated widget bindings frame by frame and checks where each stands on the way and
 * where it ends. The tests set a property of the screen's model, let frames pass and read the
 * label, bar, slider or image that the binding drives. Some bindings show the value they wake to
 * at once and others animate it, so the order of building, setting and stepping is part of each
 * test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "support/log_watch.h"
#include "widget_fixture.h"

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;

int Number(const TextGraphic& label) {
    return std::stoi(label.Text());
}

TEST_F(WidgetTest, ACounterCountsUpFromZeroThenShowsTheNextValueAndCountsFromTheScreen) {
    Screen("");
    WidgetModel& model = Model();
    // Set before the widget exists, so 250 is already there when the counter wakes.
    model.Count.SetValue(250);
    AddWidget(R"(<Object name="Coins"><Label/><Outline/><FluidIntBinding Path="Count"/></Object>)");
    Label& label = At<Label>("Coins");
    EXPECT_EQ(label.Text(), "0") << "the first value arrives as the component wakes; this one is counted to";

    std::vector<int> shown;
    for (int i = 0; i < 100; ++i) {
        Frame();
        shown.push_back(Number(label));
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // The share of the way is the square root of the share of the time: 250 * sqrt(0.25) is 125
    // and 250 * sqrt(0.5) is about 177. The 6 leaves room for a shift of about two frames.
    EXPECT_NEAR(shown[24], 125, 6) << "fast at first: half the way takes a quarter of the time";
    EXPECT_NEAR(shown[49], 177, 6);
    EXPECT_EQ(shown.back(), 250);
    EXPECT_EQ(At<Outline>("Coins").EffectColor.A, 0.0f) << "the outline has faded out on arrival";

    model.Count.SetValue(300);
    EXPECT_EQ(label.Text(), "300") << "the second value is shown at once";
    model.Count.SetValue(400);
    EXPECT_EQ(label.Text(), "300") << "later ones count from the number on screen";
    Step(1.0);
    EXPECT_GT(Number(label), 300);
    Step(1.1);
    EXPECT_EQ(label.Text(), "400");
}

TEST_F(WidgetTest, ACounterWithoutTimeShowsEachValueAtOnceAndFormatsIt) {
    Screen(
        R"(<Object name="Coins"><SdfLabel/><FluidIntBinding Path="Count" LerpTime="0" FormatString=" x{0} "/></Object>)");
    Model().Count.SetValue(7);
    EXPECT_EQ(At<SdfLabel>("Coins").Text(), "x7") << "either kind of label counts";
    // Single precision holds neither of these: the count must still end on the number itself.
    Model().Count.SetValue(std::numeric_limits<int>::min());
    // This is 2^24 + 1, which a float would turn into 16777216. The way here from the smallest int
    // is also longer than an int can hold.
    Model().Count.SetValue(16777217);
    EXPECT_EQ(At<SdfLabel>("Coins").Text(), "x16777217");
    Frame();
    EXPECT_EQ(At<FluidIntBinding>("Coins").RunningRoutineCount(), 0);
}

TEST(FluidCount, RoundsHalvesToEvenAndArrivesExactly) {
    struct Case {
        int Start, End;
        float Progress;
        int Shown;
    };
    // A quarter of the time is half of the way.
    const std::vector<Case> cases = {
        {0, 5, 0.25f, 2},
        {0, 7, 0.25f, 4},
        {0, 250, 0.0f, 0},
        {0, 250, 1.0f, 250},
        {10, 0, 0.25f, 5},
        {-5, 0, 0.25f, -2},
        {0, 16777217, 1.0f, 16777217},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0.5f,
         -889516800},  // end - start would overflow an int
    };
    // With half the way done, 0 to 5 gives 2.5 and shows 2, 0 to 7 gives 3.5 and shows 4, and -5
    // to 0 gives -2.5 and shows -2. Rounding halves away from zero would show 3, 4 and -3.
    for (const Case& test : cases) {
        EXPECT_EQ(FluidIntBinding::Between(test.Start, test.End, test.Progress), test.Shown)
            << test.Start << " to " << test.End << " at " << test.Progress;
    }
}

TEST_F(WidgetTest, AFloatCounterAnimatesOnlyItsSecondValueWithOneDecimal) {
    Screen(R"(<Object name="Mass"><Label/><FluidFloatBinding Path="Level" FormatString="{0:0.000} kg"/></Object>)");
    WidgetModel& model = Model();
    Label& label = At<Label>("Mass");
    EXPECT_EQ(label.Text(), "0.000 kg");
    model.Level.SetValue(2.5f);
    Step(0.5);
    // The pattern has to match the whole text, so this also checks that the unit is absent while
    // counting.
    EXPECT_THAT(label.Text(), testing::MatchesRegex("[12]\\.[0-9]")) << "counting frames use one decimal";
    Step(0.6);
    EXPECT_EQ(label.Text(), "2.5");
    model.Level.SetValue(3.25f);
    EXPECT_EQ(label.Text(), "3.250 kg");
}

TEST_F(WidgetTest, AProgressBarSlidesItsRightEdgeAndRestartsFromWhereItStands) {
    Screen(
        R"(<Object name="Now"><RectTransform _anchorMin="0.2 0" _anchorMax="0.6 1"/><ProgressBarBinding Path="Level"/></Object>
<Object name="Smooth"><RectTransform _anchorMin="0 0" _anchorMax="1 1"/><ProgressBarBinding Path="Level" SmoothTime="0.5"/></Object>
<Object name="Flat"><RectTransform/><ProgressBarBinding Path="Level"/></Object>)");
    auto& smooth = At<ProgressBarBinding>("Smooth");
    Model().Level.SetValue(0.5f);
    // The left anchor is 0.2 and the full bar reaches 0.6, so half is 0.2 + 0.5 * 0.4 = 0.4.
    EXPECT_FLOAT_EQ(At<RectTransform>("Now").AnchorMax().x, 0.4f) << "half way from the left anchor to the right";
    EXPECT_EQ(At<RectTransform>("Now").AnchorMin().x, 0.2f);
    EXPECT_EQ(At<ProgressBarBinding>("Flat").ShownProgress(), 0.0f) << "a bar of no length divides by nothing";

    Step(0.3);
    const float midway = smooth.ShownProgress();
    EXPECT_GT(midway, 0.5f) << "on its way down from the full bar it woke as";
    EXPECT_LT(midway, 1.0f);
    Model().Level.SetValue(0.0f);
    EXPECT_EQ(smooth.ShownProgress(), midway) << "a new value starts from where the bar stands";
    Step(0.6);
    EXPECT_EQ(smooth.ShownProgress(), 0.0f);
}

TEST_F(WidgetTest, ASliderGlidesWithoutOvershootAndTheDragReachesTheModelOnce) {
    Screen(R"(<Object name="Volume"><RectTransform/><Slider/><SliderBinding Path="Level" SmoothTime="0.2"/></Object>)");
    WidgetModel& model = Model();
    Slider& slider = At<Slider>("Volume");
    int changes = 0;
    const DisposableHandle counting = model.Level.SubscribeOnValueChanged([&] { ++changes; });
    model.Level.SetValue(1.0f);
    // The set above counted once itself; from here on only a write by the slider can raise the
    // count.
    changes = 0;
    float last = slider.Value();
    for (int i = 0; i < 200; ++i) {
        Frame();
        EXPECT_GE(slider.Value(), last);
        EXPECT_LE(slider.Value(), 1.0f);
        last = slider.Value();
    }
    EXPECT_NEAR(slider.Value(), 1.0f, 1e-5f);
    EXPECT_EQ(changes, 0) << "the glide is not written back";

    slider.SetValue(0.25f);
    EXPECT_EQ(model.Level.Value(), 0.25f);
    EXPECT_EQ(changes, 1);
    Step(1.0);
    EXPECT_EQ(slider.Value(), 0.25f) << "nothing echoes back into the slider";
    // The handler refers to a local of this test while the model lives on in the fixture, so it is
    // removed before the local goes.
    counting.Dispose();
}

TEST_F(WidgetTest, AFadeRunsAtOneUnitPerFadeTimeAndFinishesOnce) {
    Screen(R"(<Object name="Panel"><CanvasGroup/><UIImage/><AlphaFadeBinding Path="Fade"/></Object>)");
    WidgetModel& model = Model();
    CanvasGroup& group = At<CanvasGroup>("Panel");
    // One second covers half of the way from 0 to 1. The other half needs one more second in which
    // the panel is active.
    Step(1.0);
    EXPECT_NEAR(group.Alpha, 0.5f, 0.02f) << "the value it wakes to is faded to as well";
    _screen->Find("Panel")->SetActive(false);
    Step(1.0);
    _screen->Find("Panel")->SetActive(true);
    EXPECT_NEAR(group.Alpha, 0.5f, 0.02f) << "switched off, it waits";
    Step(1.2);
    EXPECT_EQ(group.Alpha, 1.0f) << "the first value fades in from nothing";
    int finished = 0;
    model.Fade.OnFadeFinish = [&] { ++finished; };
    model.Fade.SetValue(0.5f);
    // From 1 to 0.5 takes one second; 45 frames stop just short of the end and 15 more go past it,
    // which would also catch a second finish call.
    for (int frame = 0; frame < 45; ++frame) Frame();
    EXPECT_EQ(finished, 0);
    EXPECT_GT(group.Alpha, 0.5f);
    EXPECT_LT(group.Alpha, 0.6f);
    for (int frame = 0; frame < 15; ++frame) Frame();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(group.Alpha, 0.5f);
    EXPECT_EQ(At<UIImage>("Panel").Tint.A, 0.5f);
}

TEST_F(WidgetTest, AColourBlendsOverItsTimeAfterTheFirstValue) {
    Screen(R"(<Object name="Glow"><UIImage/><ColorLerpBinding Path="Blend"/></Object>)");
    UIImage& image = At<UIImage>("Glow");
    EXPECT_EQ(image.Tint, Color::Black());
    Model().Blend.SetValue(Color::White());
    Step(0.5);
    EXPECT_GT(image.Tint.R, 0.3f);
    EXPECT_LT(image.Tint.R, 0.7f);
    Step(0.6);
    EXPECT_EQ(image.Tint, Color::White());
}

TEST_F(WidgetTest, AnAnimationStopsWithItsComponent) {
    Screen(R"(<Object name="Coins"><Label/><FluidIntBinding Path="Count"/></Object>
<Object name="Glow"><UIImage/><ColorLerpBinding Path="Blend"/></Object>)");
    Model().Count.SetValue(10);
    Model().Blend.SetValue(Color::White());
    Frame();
    // Both objects go while their animations run. Nothing is asserted afterwards: the frames and
    // the new values would reach a destroyed component if a routine or a subscription were left.
    Destroy(*_screen->Find("Coins"));
    Destroy(*_screen->Find("Glow"));
    Step(2.0);
    Model().Count.SetValue(20);
    Model().Blend.SetValue(Color::Black());
}

}  // namespace
}  // namespace Mitosa::Testing
