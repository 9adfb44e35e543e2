/*
 * Checks the data side of the animator: how a curve evaluates its keys, how controller XML becomes
 * indexed tables, and how a faulty document is refused with a file, a line and a message. Parsing
 * takes a string and gives null on failure, so those tests run without an engine. Loading by path
 * goes through a shared service, and that test starts an engine first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/animator/animation_curve.h"
#include "engine/scene/animator/animator_controller.h"
#include "engine/scene/animator/animator_controllers.h"
#include "engine/scene/engine.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using testing::HasSubstr;

TEST(AnimationCurveTest, HoldsItsEndsEasesBetweenKeysAndStepsForSwitches) {
    AnimationCurve curve(2);
    ASSERT_TRUE(curve.AddKey({.Time = 1, .Values = {0, 10}}));
    ASSERT_TRUE(curve.AddKey({.Time = 2, .Values = {4, 20}, .EaseIn = Ease::InQuad}));
    EXPECT_FALSE(curve.AddKey({.Time = 1.5f, .Values = {}})) << "keys go in time order";
    EXPECT_EQ(curve.Evaluate(0)[1], 10);
    EXPECT_EQ(curve.Evaluate(9)[0], 4);
    // Halfway between the keys the eased fraction is 0.5 * 0.5 = 0.25. The ease belongs to the
    // later key and shapes the way towards it, for both numbers alike: 1 and 12.5.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f)[0], 4 * 0.25f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f)[1], 10 + 10 * 0.25f);
    EXPECT_EQ(curve.Evaluate(1.99f, true)[0], 0) << "stepped, a key holds until the next one";
    EXPECT_EQ(curve.Evaluate(2, true)[0], 4);
}

// The default state is not the first one and the AnyState block stands last, so the checks can
// tell looked-up and sorted results from plain document order.
constexpr std::string_view kGood = R"(<AnimatorController name="Door" default="Shut">
  <Parameter name="Open" type="Bool" default="true"/>
  <Parameter name="Knocks" type="Int" default="2"/>
  <Parameter name="Kick" type="Trigger"/>
  <Clip name="Swing"><Track path="Leaf" property="LocalPosition"><Key time="0" value="0 0"/><Key time="0.5" value="1 0"/></Track></Clip>
  <State name="Ajar" clip="Swing" tag="Moving"><Transition to="Shut" exitTime="1"/></State>
  <State name="Shut"><Behaviour tag="Closed"/><Transition to="Ajar"><Condition parameter="Knocks" mode="Greater" threshold="3"/></Transition></State>
  <AnyState><Transition to="Ajar"><Condition parameter="Kick"/></Transition></AnyState>
</AnimatorController>)";

TEST(AnimatorControllerTest, ReadsParametersClipsStatesAndTransitions) {
    AssetError error;
    const auto controller = AnimatorController::Parse(kGood, "Door.xml", error);
    ASSERT_TRUE(controller) << error.ToString();
    ASSERT_EQ(controller->Parameters.size(), 3u);
    // Defaults are kept as numbers whatever the parameter's type, so a Bool's true reads back as
    // 1.
    EXPECT_EQ(controller->Parameters[0].Default, 1);
    EXPECT_EQ(controller->Parameters[1].Default, 2);
    // The lookup goes by hash and gives an index into Parameters, here 2 for the third one.
    EXPECT_EQ(controller->FindParameter(AnimatorHash("Kick")), 2);
    EXPECT_EQ(controller->DefaultState, controller->FindState("Shut"));
    EXPECT_FLOAT_EQ(controller->Clips[0].Length, 0.5f) << "a clip lasts until its last key unless told";
    EXPECT_EQ(controller->States[1].Behaviours, std::vector<std::string>{"Closed"});
    // One from AnyState, one from Ajar and one from Shut. With the AnyState one moved to the
    // front, index 1 is Ajar's exit.
    ASSERT_EQ(controller->Transitions.size(), 3u);
    EXPECT_EQ(controller->Transitions[0].From, AnimatorTransition::kAnyState) << "any-state transitions come first";
    EXPECT_EQ(controller->Transitions[1].ExitTime, 1.0f);
    EXPECT_NE(AnimatorHash("Show"), AnimatorHash("Hide"));
}

TEST(AnimatorControllerTest, AMistakeIsAnErrorWithItsLine) {
    struct Case {
        std::string Body;
        int Line;
        std::string Message;
    };
    const Case cases[] = {
        {"<State name=\"A\">\n<Transition to=\"B\"/></State>", 3, "no state B"},
        {"<State name=\"A\"/>\n<Clip name=\"C\"><Track property=\"LocalScale\"><Key time=\"1\" value=\"1\"/>\n"
         "<Key time=\"0\" value=\"2\"/></Track></Clip>",
         4, "rising time order"},
        {"<State name=\"A\"/>\n<Clip name=\"C\"><Track property=\"Size\"><Key value=\"1\"/></Track></Clip>", 3,
         "unknown object property Size"},
        {"<State name=\"A\"/>\n<Clip name=\"C\"><Track component=\"X\" field=\"Y\"><Key value=\"1 2\"/>\n"
         "<Key time=\"1\" value=\"1\"/></Track></Clip>",
         4, "a key of 1 numbers on a track of 2"},
        {"<State name=\"A\"/>\n<Clip name=\"C\"><Track component=\"X\" field=\"Y\"><Key value=\"one\"/></Track></Clip>",
         3, "one to four numbers"},
        {"<Parameter name=\"N\" type=\"Int\"/>\n<State name=\"A\"><Transition to=\"A\"><Condition parameter=\"N\" "
         "mode=\"If\"/>"
         "</Transition></State>",
         3, "mode If does not fit parameter N"},
        {"<State name=\"A\"><Transition to=\"A\">\n<Condition parameter=\"Missing\"/></Transition></State>", 3,
         "no parameter Missing"},
        {"<State name=\"A\" clip=\"Later\"/>", 2, "no clip Later"},
        {"<State name=\"A\" speed=\"fast\"/>", 2, "speed is not a number"},
        {"<Parameter name=\"P\" type=\"Vector\"/>", 2, "unknown parameter type"},
        {"<Stat name=\"A\"/>", 2, "unknown element Stat"},
        {"", 1, "at least one state"},
    };
    for (const Case& test : cases) {
        // A new error for each case, so that nothing left from the one before can satisfy the
        // checks.
        AssetError error;
        const std::string text = "<AnimatorController>\n" + test.Body + "</AnimatorController>";
        EXPECT_FALSE(AnimatorController::Parse(text, "Bad.xml", error)) << test.Body;
        EXPECT_EQ(error.File, "Bad.xml");
        EXPECT_EQ(error.Line, test.Line) << test.Body;
        EXPECT_THAT(error.Message, HasSubstr(test.Message)) << test.Body;
    }
}

TEST(AnimatorControllerTest, TheShippedControllersRead) {
    Engine engine{EngineOptions{.VirtualClock = true}};
    for (const char* path : {"Animators/Screen", "Animators/Popup", "Animators/Row", "Animators/Switch"}) {
        EXPECT_TRUE(AnimatorControllers::Current().Load(path)) << path;
    }
    // Announced before the load that logs it, and once for two failed loads: the second returns
    // null in silence.
    ExpectLog("Animator controller not found: Animators/Nothing");
    EXPECT_EQ(AnimatorControllers::Current().Load("Animators/Nothing"), nullptr);
    EXPECT_EQ(AnimatorControllers::Current().Load("Animators/Nothing"), nullptr) << "told once";
}

}  // namespace
}  // namespace Mitosa::Testing
