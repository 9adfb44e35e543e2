/*
 * Places small templates under a HudModel, changes the model's properties and checks what the
 * condition bindings make of them. The parameterised cases read the history of a FlagView, the
 * action tests read what the wired calls did to a Lamp and a Badge, and the bitmask test reads the
 * colour last applied. Placing a template already makes the first decision from the model's
 * starting values, so each expectation begins there and not at the first change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding_fixture.h"
#include "engine/base/format.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;
using testing::ElementsAre;

// One row of the table: the binding's attributes, the changes made to the model, and the full
// history of decisions they should give.
struct ConditionCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    std::string Name;
    // Pasted as it stands into the FlagView tag, so it must be valid XML attributes.
    std::string Attributes;
    std::function<void(HudModel&)> Change;
    // Starts with the decision made on placing, then one entry for each flip. It is empty where no
    // decision is told at all, as for a command under Equal.
    std::vector<bool> Expected;
};

class Conditions : public BindingTest, public testing::WithParamInterface<ConditionCase> {};

TEST_P(Conditions, DecideFromTheModelAndTellOnlyFlips) {
    const ConditionCase& c = GetParam();
    SceneObject& root = Place(Format(R"(<Object name="Root"><HudModel/>
  <Object name="Flag"><FlagView {0}/></Object>
</Object>)",
                                     c.Attributes));
    // The view is awake by now and has told its first decision; the changes run against a live
    // binding.
    c.Change(Get<HudModel>(root, ""));
    EXPECT_EQ(Get<FlagView>(root, "Flag").Shown, c.Expected);
}

// A change that leaves the decision as it was adds no entry, so several cases set more values than
// they expect results. In the inverted case, for example, Ready starts false, which tells true,
// and setting false again tells nothing.
INSTANTIATE_TEST_SUITE_P(FromTemplates, Conditions,
                         testing::Values(ConditionCase{"BoolIgnoresTheRule",
                                                       R"(Path="Ready" CheckType="Greater" RefValue="5")",
                                                       [](HudModel& m) { m.Ready.SetValue(true); },
                                                       {false, true}},
                                         ConditionCase{"InvertedUnchangedTellsOnce",
                                                       R"(Path="Ready" Invert="true")",
                                                       [](HudModel& m) { m.Ready.SetValue(false); },
                                                       {true}},
                                         ConditionCase{"EqualWithAnEmptyPieceMatchesZero",
                                                       R"(Path="Score" CheckType="Equal" RefValue="1, 2")",
                                                       [](HudModel& m) {
                                                           // The comma and the space both split "1, 2", leaving
                                                           // an empty piece between them that counts as 0.
                                                           // Score starts at 0, so the first decision is true,
                                                           // and 1 and 2 keep it true.
                                                           m.Score.SetValue(1);
                                                           m.Score.SetValue(2);
                                                           // 3 is none of 1, 0 and 2, so this is the only flip.
                                                           m.Score.SetValue(3);
                                                       },
                                                       {true, false}},
                                         ConditionCase{"InRangeTakesTheFirstTwoInEitherOrder",
                                                       R"(Path="Score" CheckType="InRange" RefValue="5 2")",
                                                       [](HudModel& m) {
                                                           // The bounds 5 and 2 are put in order, so 3 lies
                                                           // within 2 to 5 although the larger one is written
                                                           // first.
                                                           m.Score.SetValue(3);
                                                           m.Score.SetValue(6);
                                                       },
                                                       {false, true, false}},
                                         ConditionCase{"InRangeWithOneReferenceIsZeroOnly",
                                                       R"(Path="Fill" CheckType="InRange" RefValue="5")",
                                                       [](HudModel& m) { m.Fill.SetValue(3); },
                                                       {true, false}},
                                         ConditionCase{"GreaterForAPositiveNumber",
                                                       R"(Path="Score" CheckType="Greater")",
                                                       [](HudModel& m) {
                                                           // With no RefValue the comparison is with 0: the
                                                           // starting 0 and -1 both fail, and only 4 flips the
                                                           // decision.
                                                           m.Score.SetValue(-1);
                                                           m.Score.SetValue(4);
                                                       },
                                                       {false, true}},
                                         ConditionCase{"TextAsBoolean",
                                                       R"(Path="Title")",
                                                       [](HudModel& m) {
                                                           // Reads as false whatever its capital letter, so it
                                                           // adds nothing to the first false.
                                                           m.Title.SetValue("False");
                                                           // Only the word for false is special: "no" is
                                                           // ordinary text and counts as true.
                                                           m.Title.SetValue("no");
                                                           m.Title.SetValue("");
                                                       },
                                                       {false, true}},
                                         ConditionCase{"TextEmptyNull",
                                                       R"(Path="Title" CheckType="EmptyNull")",
                                                       [](HudModel& m) {
                                                           m.Title.SetValue("");
                                                           m.Title.SetValue("x");
                                                       },
                                                       {true, false}},
                                         ConditionCase{"ListSizeFollowsItsCount",
                                                       R"(Path="Rows" CheckType="Greater")",
                                                       [](HudModel& m) {
                                                           m.Rows.Add();
                                                           // The size goes from 1 to 2 and is still above 0, so
                                                           // only the first Add and the Clear are told.
                                                           m.Rows.Add();
                                                           m.Rows.Clear();
                                                       },
                                                       {false, true, false}},
                                         ConditionCase{"OtherKindsOnlyUnderEmptyNull",
                                                       R"(Path="Close" CheckType="Equal")",
                                                       [](HudModel& m) { m.Close.Invoke(); },
                                                       {}}),
                         [](const testing::TestParamInfo<ConditionCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace Mitosa::Testing

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;

// The attributes hold lists of calls split by semicolons, each naming an object, then a method;
// they run when the decision is made, not on every change of the value.
TEST_F(BindingTest, AnActionConditionRunsTheCallsWiredForEachSide) {
    SceneObject& root = Place(R"xml(<Object name="Root"><HudModel/>
  <Object name="Switch">
    <ActionBoolBinding Path="Score" CheckType="Greater" RefValue="2"
        TrueAction="Lamp:Lamp.Light(high); Lamp:Lamp.Hit(); Badge:SetActive(true)"
        FalseAction="Lamp:Lamp.Light(low); Badge:SetActive(false)"/>
    <Object name="Lamp"><Lamp/></Object>
    <Object name="Badge"/>
  </Object>
</Object>)xml");
    Lamp& lamp = Get<Lamp>(root, "Switch/Lamp");
    SceneObject& badge = *root.Find("Switch/Badge");
    // Score starts at 0, which is not above 2, so placing the template has already run the false
    // side.
    EXPECT_EQ(lamp.Text, "low");
    EXPECT_FALSE(badge.ActiveSelf());

    Get<HudModel>(root, "").Score.SetValue(3);
    EXPECT_EQ(lamp.Text, "high");
    // All three calls of the true side ran, in one flip.
    EXPECT_EQ(lamp.Hits, 1);
    EXPECT_TRUE(badge.ActiveSelf());
    Get<HudModel>(root, "").Score.SetValue(4);
    // 4 is above 2 just as 3 was, so nothing flips and Hit is not called a second time.
    EXPECT_EQ(lamp.Hits, 1);
}

TEST_F(BindingTest, AWiredCallThatCannotBeMadeIsReportedAndSkipped) {
    // The template provokes reports on purpose, and they name the Switch object.
    AllowLog("Switch");
    SceneObject& root = Place(R"xml(<Object name="Root"><HudModel/>
  <Object name="Switch">
    <ActionBoolBinding Path="Ready" FalseAction="Lamp:Lamp.Glow(); Lamp:Lamp.Hit(3); Lamp Hit; Lamp:Lamp.Hit()"/>
    <Object name="Lamp"><Lamp/></Object>
  </Object>
</Object>)xml");
    // Lamp has no Glow, Hit takes no argument, and "Lamp Hit" is not in the form of a call: one
    // report for each.
    EXPECT_EQ(CountLogged("Root/Switch"), 3);
    // The valid call stands last, so it shows that the failed ones before it do not stop the list.
    EXPECT_EQ(Get<Lamp>(root, "Switch/Lamp").Hits, 1);
}

}  // namespace
}  // namespace Mitosa::Testing

namespace Mitosa::Testing::BindingTypes {

/// Red while bit 0 is set, else blue while bit 1 is clear, else white.
struct TintView : BitmaskBinding<Color> {
    Color Shown;
    REFLECT_CLASS(TintView, (BitmaskBinding<Color>), (), (), ())

protected:
    // The order of the rows is their priority, since the first match wins.
    std::span<const IBitmaskValuePair<Color>> Elements() const override { return kRows; }
    Color DefaultValue() const override { return Color::White(); }
    void ApplyValue(const Color& value) override { Shown = value; }

private:
    // The number is a bit index taken modulo 32, so 33 means bit 1.
    static constexpr IBitmaskValuePair<Color> kRows[] = {{Color{1, 0, 0, 1}, 0, BitState::Set},
                                                         {Color{0, 0, 1, 1}, 33, BitState::Clear}};
};

}  // namespace Mitosa::Testing::BindingTypes

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;

TEST_F(BindingTest, ABitmaskPicksTheFirstMatchingRowOrTheDefault) {
    // The fixture does not register this type, and the loader must know it before a template names
    // it.
    SceneTypes::Current().RegisterComponent<TintView>();
    SceneObject& root = Place(R"(<Object name="Root"><HudModel/><TintView Path="Score"/></Object>)");
    HudModel& model = Get<HudModel>(root, "");
    auto& view = Get<TintView>(root, "");
    // Score 0 has bit 0 clear, so red fails, and bit 1 clear, so blue matches.
    EXPECT_EQ(view.Shown, (Color{0, 0, 1, 1}));
    // With 1 both rows match, bit 0 being set and bit 1 clear; red wins as the earlier row.
    model.Score.SetValue(1);
    EXPECT_EQ(view.Shown, (Color{1, 0, 0, 1}));
    // 2 has bit 0 clear and bit 1 set, so neither row matches and the default is applied.
    model.Score.SetValue(2);
    EXPECT_EQ(view.Shown, Color::White());
    // A negative number is read by its bits: -1 has all of them set, so bit 0 gives red.
    model.Score.SetValue(-1);
    EXPECT_EQ(view.Shown, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace Mitosa::Testing
