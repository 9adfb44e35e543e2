/*
 * Builds small screens from markup, acts on their widgets as a player would and checks what
 * reaches the model, and the other way round. Taps go through Click; edits, submits and scrolls
 * call the widget or raise its event directly. Subscribed lambdas count or record the notices, so
 * an echo or a double subscription shows up as a wrong number. They capture locals by reference,
 * so their handles are disposed before the test returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "support/log_watch.h"
#include "widget_fixture.h"

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;
using testing::ElementsAre;

// Sends the tap through the click interface, so buttons, toggles and a ClickBinding are driven
// alike. The cast is to a reference: a component that does not handle clicks throws std::bad_cast
// and fails the test instead of being skipped.
void Click(Component& target) {
    PointerEventData data;
    dynamic_cast<IPointerClickHandler&>(target).OnPointerClick(data);
}

TEST_F(WidgetTest, AButtonInvokesItsCommandOncePerTapAlsoAfterAForceUpdate) {
    Screen(R"(<Object name="Play"><Button/><ButtonCommandBinding Path="Swappable"/></Object>
<Object name="Pick"><Button/><ButtonCommandIntBinding Path="Pick" Value="3"/></Object>
<Object name="Lost"><Button/><ButtonCommandBinding Path="Pick"/></Object>)");
    // Pick carries an int, while the binding on Lost looks for a command without an argument, so
    // its path finds nothing it can use.
    ExpectLog("[Binding] BindingTarget \"ButtonCommandBinding\" by path \"Pick\"");
    WidgetModel& model = Model();
    int plays = 0;
    std::vector<int> picks;
    const DisposableHandle first = model.Swappable->SubscribeOnValueChanged([&] { ++plays; });
    const DisposableHandle picked = model.Pick.Subscribe([&](int value) { picks.push_back(value); });
    Click(At<Button>("Play"));
    Click(At<Button>("Play"));
    EXPECT_EQ(plays, 2);

    // The replaced command is kept alive in old, so the first subscription still has its source
    // and plays can show that later taps no longer reach it.
    auto old = std::exchange(model.Swappable, std::make_unique<CommandProperty<>>());
    int replayed = 0;
    const DisposableHandle second = model.Swappable->SubscribeOnValueChanged([&] { ++replayed; });
    model.ForceUpdateProperties();
    // One tap after the forced update must count once on the new command. A button hooked up twice
    // would make replayed 2, and one still tied to the old command would raise plays to 3.
    Click(At<Button>("Play"));
    EXPECT_EQ(replayed, 1);
    EXPECT_EQ(plays, 2);

    Click(At<Button>("Pick"));
    Click(At<Button>("Lost"));
    EXPECT_THAT(picks, ElementsAre(3)) << "a button whose path found no command of its kind does nothing";
    first.Dispose();
    second.Dispose();
    picked.Dispose();
}

TEST_F(WidgetTest, APressReportsEveryDownAndUpAndEndsWhenHidden) {
    Screen(R"(<Object name="Boost"><EventTrigger/><ButtonIsPressedBinding Path="Flag"/></Object>)");
    WidgetModel& model = Model();
    std::vector<bool> heard;
    const DisposableHandle listening = model.Flag.SubscribeOnValueChanged([&] { heard.push_back(model.Flag.Value()); });
    EventTrigger& trigger = At<EventTrigger>("Boost");
    PointerEventData data;
    // The second press comes without a release in between and is still reported, so the list
    // begins true, true although the value does not change.
    trigger.OnPointerDown(data);
    trigger.OnPointerDown(data);
    trigger.OnPointerUp(data);
    trigger.OnPointerDown(data);
    // Hidden while held down: no release follows, so the binding itself must put the flag back to
    // false, the fifth entry.
    _screen->Find("Boost")->SetActive(false);
    EXPECT_THAT(heard, ElementsAre(true, true, false, true, false));
    listening.Dispose();
}

TEST_F(WidgetTest, AnEditReachesTheModelAndTheModelsOwnChangeComesBackWithoutEcho) {
    Screen(R"(<Object name="Nick"><InputField/><InputFieldBinding Path="Name"/></Object>
<Object name="Shown"><SdfInputField/><InputFieldBinding Path="Name" ChangePropertyValue="false"/></Object>)");
    WidgetModel& model = Model();
    InputField& field = At<InputField>("Nick");
    int changes = 0;
    // The model strips markup from what is typed, setting the value again from inside its own notice.
    const DisposableHandle stripping = model.Name.SubscribeOnValueChanged([&] {
        ++changes;
        std::string text = model.Name.Value().value_or("");
        // Ends the nesting: the notice raised by the cleaned text finds no '<' and returns without
        // setting the value again.
        if (text.find('<') == std::string::npos) return;
        text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '<' || c == '>'; }), text.end());
        model.Name.SetValue(text);
    });
    // Typing gives one notice, and the handler's cleaned "bBob" a second one nested inside it. The
    // field must end with the inner text and not write its own older text back, which would raise
    // changes above 2.
    field.SetText("<b>Bob");
    EXPECT_EQ(model.Name.Value(), "bBob");
    EXPECT_EQ(field.Text(), "bBob");
    EXPECT_EQ(At<SdfInputField>("Shown").Text(), "bBob");
    EXPECT_EQ(changes, 2);

    At<SdfInputField>("Shown").SetText("ignored");
    EXPECT_EQ(model.Name.Value(), "bBob");
    model.Name.SetValue("Ann");
    EXPECT_EQ(field.Text(), "Ann");
    EXPECT_EQ(changes, 3);
    stripping.Dispose();
}

TEST_F(WidgetTest, ASubmitInvokesOnceForTheSameTextUntilTheFieldIsSelectedAgain) {
    Screen(R"(<Object name="Chat"><InputField/><InputFieldSubmitBinding Path="Go" SubmitOnDeselect="true"/></Object>
<Object name="Find"><InputField/><SdfInputField/><InputFieldSubmitBinding Path="Go"/></Object>)");
    int sent = 0;
    const DisposableHandle listening = Model().Go.SubscribeOnValueChanged([&] { ++sent; });
    InputField& field = At<InputField>("Chat");
    field.OnSelect();
    field.SetText("hi");
    field.Submitted.Raise(field.Text());
    // Deselecting would submit as well, but "hi" has just been sent, so sent stays at 1.
    field.OnDeselect();
    EXPECT_EQ(sent, 1);
    field.OnSelect();
    field.Submitted.Raise(field.Text());
    EXPECT_EQ(sent, 2);

    At<InputField>("Find").Submitted.Raise("plain");
    EXPECT_EQ(sent, 2) << "with both kinds on the object, the distance-field one is followed";
    At<SdfInputField>("Find").Submitted.Raise("sharp");
    EXPECT_EQ(sent, 3);
    listening.Dispose();
}

TEST_F(WidgetTest, TogglesBarsAndViewsWriteBackWhatThePlayerDoes) {
    Screen(R"(<Object name="Mute"><Toggle/><ToggleBoolBinding Path="Flag" Invert="true"/></Object>
<Object name="Bar"><RectTransform/><Scrollbar/><ScrollBarBinding Path="Level"/></Object>
<Object name="View"><RectTransform/><ScrollRect Horizontal="false"/>
  <ScrollRectNormalizedPositionBinding Path="Scroll" Mode="Write" Orientation="Vertical"/></Object>)");
    WidgetModel& model = Model();
    Toggle& toggle = At<Toggle>("Mute");
    EXPECT_TRUE(toggle.IsOn()) << "false, inverted";
    model.Flag.SetValue(true);
    EXPECT_FALSE(toggle.IsOn());
    Click(toggle);
    EXPECT_FALSE(model.Flag.Value()) << "switched on by the player, written back inverted";

    At<Scrollbar>("Bar").SetValue(0.75f);
    EXPECT_EQ(model.Level.Value(), 0.75f);
    model.Level.SetValue(0.25f);
    EXPECT_EQ(At<Scrollbar>("Bar").Value(), 0.25f);

    ScrollRect& view = At<ScrollRect>("View");
    // The two axes differ, so taking the wrong one would store 0 instead of 0.4.
    view.Changed.Raise(Vector2(0.0f, 0.4f));
    EXPECT_EQ(model.Scroll.Value(), 0.4f) << "the position goes into the property as the player scrolls";
}

TEST_F(WidgetTest, AScrollViewIsMovedByReadValuesAndInWriteModeOnlyByForcedOnes) {
    // The content is 300 high in a view of 100, which leaves 200 to scroll over. The placeholders
    // take the name, the path and the mode.
    constexpr std::string_view kView = R"(<Object name="{0}"><RectTransform _sizeDelta="100 100"/>
  <ScrollRect Content="@Content" Horizontal="false" Movement="Unrestricted"/>
  <ScrollRectNormalizedPositionBinding Path="{1}" Mode="{2}" Orientation="Vertical"/>
  <Object name="Content"><RectTransform _sizeDelta="100 300"/></Object></Object>)";
    Screen(Format(kView, "Reader", "Scroll", "Read") + Format(kView, "Writer", "Scroll", "Write") +
           Format(kView, "Forced", "Forced", "Write"));
    WidgetModel& model = Model();
    const auto position = [this](std::string_view view) { return At<ScrollRect>(view).NormalizedPosition(1); };
    const float writerStart = position("Writer");
    model.Scroll.SetValue(0.25f);
    model.Forced.SetValue(0.75f);
    EXPECT_NEAR(position("Reader"), 0.25f, 1e-4f);
    EXPECT_NEAR(position("Writer"), writerStart, 1e-4f) << "a value without ForceWrite does not move a writing view";
    EXPECT_NEAR(position("Forced"), 0.75f, 1e-4f);
}

TEST_F(WidgetTest, AClickCallsTheModelsMethodAndACommandRunsItsCalls) {
    // The action text contains a closing parenthesis followed by a quote, which would end a plain
    // raw string, hence the xml delimiter.
    Screen(R"xml(<Object name="Row"><RectTransform/><ClickBinding Path="ClickFromUI"/></Object>
<Object name="Dead"><ClickBinding Path="NoSuchMethod"/></Object>
<Object name="Lamp"><Lamp/><ActionCommandBinding Path="Go" Action=":Lamp.Hit(); :Lamp.Light(on)"/></Object>
<Object name="Wire"><CommandBinding Path="Go"/></Object>)xml");
    Click(At<ClickBinding>("Row"));
    Click(At<ClickBinding>("Dead"));
    EXPECT_EQ(Model().Clicks, 1);
    At<CommandBinding>("Wire").Invoke();
    EXPECT_EQ(At<Lamp>("Lamp").Hits, 1);
    EXPECT_EQ(At<Lamp>("Lamp").Text, "on");
}

}  // namespace
}  // namespace Mitosa::Testing

namespace Mitosa::Testing {
namespace {

TEST_F(WidgetTest, AClonedRowBindsItsWidgetsOnItsOwnAndStartsAfresh) {
    Screen(R"(<Object name="Row"><Button/><Label/><ButtonCommandBinding Path="Go"/><TextBinding Path="Name"/>
  <Object name="Glow"><UIImage/><ColorLerpBinding Path="Blend"/></Object></Object>)");
    BindingTypes::WidgetModel& model = Model();
    model.Blend.SetValue(Color::White());
    Step(0.3);
    SceneObject& row = *_screen->Find("Row");
    // The clone joins the screen after the colour has already changed. Nothing is stepped between
    // adding it and the check, so its tint cannot come from a blend played over time.
    SceneObject& copy = World::Current().Add(row.Clone(), _screen);
    EXPECT_EQ(copy.Find("Glow")->GetComponent<UIImage>()->Tint, Color::White()) << "its first value is set at once";

    int sent = 0;
    const DisposableHandle listening = model.Go.SubscribeOnValueChanged([&] { ++sent; });
    Click(*copy.GetComponent<Button>());
    EXPECT_EQ(sent, 1);
    Destroy(copy);
    Frame();
    // With the copy gone and a frame run, the original must still hear the model and its own
    // button.
    model.Name.SetValue("Kept");
    Click(*row.GetComponent<Button>());
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(row.GetComponent<Label>()->Text(), "Kept");
    listening.Dispose();
}

}  // namespace
}  // namespace Mitosa::Testing
