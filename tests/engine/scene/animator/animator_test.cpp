/*
 * Plays controllers on scene objects and checks parameter values, the current state, the events
 * its behaviours raise and the fields its clips write. Time reaches an animator in two ways:
 * Update, called by hand, does its work before it returns, while Frame runs the engine loop, which
 * leaves sleeping animators alone. Controllers come from XML text held here or are loaded by path.
 * Expected warnings are announced before the call that logs them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "animator_fixture.h"
#include "engine/base/frame_scheduler.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "support/allocations.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using testing::ElementsAre;

constexpr std::string_view kParameters = R"(<AnimatorController>
  <Parameter name="On" type="Bool" default="true"/>
  <Parameter name="Count" type="Int" default="3"/>
  <Parameter name="Level" type="Float"/>
  <Parameter name="Go" type="Trigger"/>
  <State name="Idle"/>
</AnimatorController>)";

TEST_F(AnimatorTest, ParametersAreSetAndReadByNameOrHash) {
    Use(kParameters);
    EXPECT_TRUE(_animator->GetBool("On"));
    EXPECT_EQ(_animator->GetInteger(Animator::StringToHash("Count")), 3);
    // Names and hashes reach the same parameter, so what is set one way can be read the other.
    _animator->SetBool(Animator::StringToHash("On"), false);
    _animator->SetInteger("Count", -7);
    _animator->SetFloat("Level", 0.25f);
    _animator->SetTrigger("Go");
    EXPECT_FALSE(_animator->GetBool("On"));
    EXPECT_EQ(_animator->GetInteger("Count"), -7);
    EXPECT_EQ(_animator->GetFloat(Animator::StringToHash("Level")), 0.25f);
    EXPECT_TRUE(_animator->IsTriggerSet("Go"));
    _animator->ResetTrigger(Animator::StringToHash("Go"));
    EXPECT_FALSE(_animator->IsTriggerSet("Go"));

    EXPECT_TRUE(_animator->HasParameter("Level"));
    EXPECT_TRUE(_animator->HasParameter(Animator::StringToHash("Go")));
    EXPECT_FALSE(_animator->HasParameter("level")) << "names are exact";
    EXPECT_FALSE(_animator->HasParameter(12345));

    ExpectLog("Animator on Screen has no parameter Show");
    ExpectLog("Animator on Screen: parameter Count is a integer, not a float");
    _animator->SetTrigger("Show");
    _animator->SetFloat("Count", 1);
    // A write of the wrong type is logged and dropped, so the earlier -7 stands.
    EXPECT_EQ(_animator->GetInteger("Count"), -7);
}

// Shuts by a trigger, opens while a bool holds, after a 1 s clip of a child's position, colour and switch.
constexpr std::string_view kDoor = R"(<AnimatorController default="Shut">
  <Parameter name="Open" type="Bool"/>
  <Parameter name="Slam" type="Trigger"/>
  <Clip name="Swing" length="1">
    <Track path="Leaf" property="LocalPosition"><Key time="0" value="0 0"/><Key time="1" value="10 4"/></Track>
    <Track path="Leaf" component="Image" field="Color"><Key time="0" value="#000000"/><Key time="1" value="#FFFFFF"/></Track>
    <Track path="Leaf" component="Image" field="Lit"><Key time="0" value="0"/><Key time="0.5" value="1"/></Track>
    <Track path="Leaf" component="Image" field="Frame"><Key time="0" value="0"/><Key time="1" value="4"/></Track>
    <Track path="Leaf/Light" property="Active"><Key time="0" value="0"/><Key time="0.75" value="1"/></Track>
  </Clip>
  <State name="Shut" tag="Closed"><Behaviour tag="Closed"/>
    <Transition to="Swinging"><Condition parameter="Open"/></Transition>
  </State>
  <State name="Swinging" clip="Swing"><Behaviour tag="Swing"/><Transition to="Wide" exitTime="1"/></State>
  <State name="Wide" tag="Opened"><Behaviour tag="Opened"/>
    <Transition to="Shut"><Condition parameter="Open" mode="IfNot"/></Transition>
  </State>
  <AnyState><Transition to="Shut"><Condition parameter="Slam"/></Transition></AnyState>
</AnimatorController>)";

// Puts kDoor on a leaf with an image and a light below it, and records events in _heard: a
// behaviour's tag when its state is entered, and the tag followed by "done" when the state
// finishes. Wide is therefore heard as Opened, and Shut as Closed.
class DoorTest : public AnimatorTest {
protected:
    DoorTest() {
        _leaf = &_root->CreateChild("Leaf");
        _image = &_leaf->AddComponent<Image>();
        _light = &_leaf->CreateChild("Light");
        Use(kDoor);
        for (const auto& behaviour : _animator->Behaviours()) {
            const std::string tag = behaviour->Tag();
            behaviour->Entered.Subscribe([this, tag](Animator&, const AnimatorStateInfo&) { _heard.push_back(tag); })
                .AddTo(_subscriptions);
            behaviour->Finished
                .Subscribe([this, tag](Animator&, const AnimatorStateInfo&) { _heard.push_back(tag + " done"); })
                .AddTo(_subscriptions);
        }
    }
    // Runs before the base destructor drops the controller and before _heard is destroyed, so no
    // late event can reach a vector that is gone.
    ~DoorTest() override { _subscriptions.Dispose(); }

    SceneObject* _leaf = nullptr;
    SceneObject* _light = nullptr;
    Image* _image = nullptr;
    std::vector<std::string> _heard;
    Subscriptions _subscriptions;
};

TEST_F(DoorTest, ManualUpdatesTakeTransitionsAndRaiseEntriesWithinTheCall) {
    // 0 enters the default state; 1 s plays the whole clip and takes the exit; 999 s lands where nothing is left.
    _animator->Update(0);
    EXPECT_EQ(State(), "Shut");
    EXPECT_THAT(_heard, ElementsAre("Closed", "Closed done")) << "a state without a clip is over at once";
    _animator->SetBool("Open", true);
    _heard.clear();
    _animator->Update(0);
    EXPECT_EQ(State(), "Swinging");
    EXPECT_EQ(_leaf->LocalPosition(), Vector3(0, 0, 0)) << "entering samples the clip's start";
    EXPECT_FALSE(_light->ActiveSelf());
    // Halfway through the clip, x is 10 * 0.5 = 5. Lit has just reached its key at 0.5, while the
    // light still waits for its key at 0.75.
    _animator->Update(0.5);
    EXPECT_FLOAT_EQ(_leaf->LocalPosition().x, 5);
    EXPECT_FLOAT_EQ(_image->Color.R, 0.5f);
    EXPECT_TRUE(_image->Lit) << "a bool holds each key's value until the next key";
    EXPECT_FALSE(_light->ActiveSelf());
    // 0.5 + 1 runs past the clip's length of 1, so exitTime 1 is met and Wide is entered within
    // the same call.
    _animator->Update(1);
    EXPECT_EQ(State(), "Wide");
    EXPECT_EQ(_leaf->LocalPosition(), Vector3(10, 4, 0)) << "the clip is written at its end before it is left";
    EXPECT_EQ(_image->Frame, 4);
    EXPECT_TRUE(_light->ActiveSelf());
    EXPECT_THAT(_heard, ElementsAre("Swing", "Swing done", "Opened", "Opened done"));
    EXPECT_GT(_image->Animated, 0);

    _animator->SetBool("Open", false);
    _heard.clear();
    _animator->Update(999);
    EXPECT_EQ(State(), "Shut");
    // Wide had already finished in the earlier update, so leaving it does not raise "Opened done"
    // again.
    EXPECT_THAT(_heard, ElementsAre("Closed", "Closed done"));
}

TEST_F(DoorTest, ATriggerIsUsedUpByTheTransitionThatTakesIt) {
    _animator->SetBool("Open", true);
    _animator->Update(0.5);
    _animator->SetTrigger("Slam");
    // The AnyState transition takes Slam and goes to Shut, whose own transition leads straight on.
    // Had the trigger stayed set, the AnyState transition would be ready again from Swinging and
    // the two would chase each other.
    _animator->Update(0);
    EXPECT_EQ(State(), "Swinging") << "Open still holds, so the shut door swings again in the same update";
    EXPECT_FALSE(_animator->IsTriggerSet("Slam"));
    EXPECT_EQ(std::count(_heard.begin(), _heard.end(), "Closed"), 2);
    EXPECT_EQ(std::count(_heard.begin(), _heard.end(), "Swing done"), 1) << "a state cut short still ends, once";
}

TEST_F(DoorTest, AnUpdateFromInsideAnEntryRunsThereAndTheOuterOneGoesOn) {
    // What a screen's binding does when its opened state is reached: jump on and switch the animator off.
    std::vector<std::string> states;
    // Needed for the checks at the end: disabling would otherwise forget the state, and State()
    // could not say Wide.
    _animator->KeepStateOnDisable = true;
    _animator->FindBehaviour("Opened")
        ->Entered
        .Subscribe([&](Animator& animator, const AnimatorStateInfo& info) {
            states.emplace_back(info.Name);
            animator.Update(1.0);
            animator.SetEnabled(false);
        })
        .AddTo(_subscriptions);
    _animator->FindBehaviour("Swing")
        ->Entered
        .Subscribe([&](Animator& animator, const AnimatorStateInfo&) {
            // This nested update plays the whole clip and enters Wide, where the callback above
            // runs and disables the animator. The state is read here after that, so the Opened
            // callback records first and this one second, both with Wide.
            animator.Update(2);
            states.emplace_back(animator.CurrentState().Name);
        })
        .AddTo(_subscriptions);
    _animator->SetBool("Open", true);
    _animator->Update(0);
    EXPECT_THAT(states, ElementsAre("Wide", "Wide"));
    EXPECT_EQ(State(), "Wide");
    EXPECT_FALSE(_animator->Enabled());
    EXPECT_EQ(Awake(), 0u);
    EXPECT_EQ(_animator->FindBehaviour("Nothing"), nullptr);
}

TEST_F(DoorTest, SpeedStretchesTimeAndTheFrameLoopPlaysOnlyWhileThereIsSomethingToDo) {
    Frame();
    EXPECT_EQ(State(), "Shut") << "the first frame enters the default state";
    Frame();
    EXPECT_EQ(Awake(), 0u);
    EXPECT_EQ(FrameScheduler::Current().WaitCount(), 0u) << "an idle animator leaves nothing waiting";

    _animator->Speed = 2;
    _animator->SetBool("Open", true);
    EXPECT_EQ(Awake(), 1u) << "a parameter that opens a transition wakes it";
    // The extra frame takes the transition. The other 25 last 0.02 s each, and 25 * 0.02 * 2 = 1.
    Frame(1 + 25);  // 0.5 s at double speed plays the 1 s clip
    EXPECT_EQ(State(), "Wide");
    Frame();
    EXPECT_EQ(Awake(), 0u);
    _animator->SetTrigger("Slam");
    // Open must be cleared too, or Shut would swing open again and the animator would not come to
    // rest there.
    _animator->SetBool("Open", false);
    Frame(2);
    EXPECT_EQ(State(), "Shut");
    EXPECT_EQ(Awake(), 0u);
}

TEST_F(DoorTest, DisablingForgetsTheStateUnlessToldToKeepIt) {
    _animator->SetBool("Open", true);
    _animator->Update(0.5);
    // The order matters: the pass that keeps the state leaves one for the second pass to forget.
    // The other way round, the keeping pass would find nothing to keep.
    for (const bool keep : {true, false}) {
        _animator->KeepStateOnDisable = keep;
        _root->SetActive(false);
        _root->SetActive(true);
        EXPECT_EQ(_animator->HasState(), keep);
        // Parameters go with the state: a forgotten Open falls back to false, which is why the
        // frames below stay in Shut.
        EXPECT_EQ(_animator->GetBool("Open"), keep);
    }
    EXPECT_FLOAT_EQ(_leaf->LocalPosition().x, 5) << "what a clip wrote stays";
    Frame(3);
    EXPECT_EQ(State(), "Shut") << "it starts again from the default state";
}

TEST_F(AnimatorTest, ALoopingClipWrapsAndKeepsPlayingWithoutAllocating) {
    Use(R"(<AnimatorController>
      <Clip name="Pulse" length="1" loop="true"><Track component="CanvasGroup" field="Alpha">
        <Key time="0" value="0"/><Key time="1" value="1"/></Track></Clip>
      <State name="Beat" clip="Pulse"><Behaviour tag="Beat"/></State>
    </AnimatorController>)");
    int finished = 0;
    const DisposableHandle heard =
        _animator->FindBehaviour("Beat")->Finished.Subscribe([&](Animator&, const AnimatorStateInfo&) { ++finished; });
    // Two full rounds and a quarter: 2.25 wraps to 0.25, and Alpha rises from 0 to 1 over a round,
    // so it reads 0.25.
    _animator->Update(2.25);
    EXPECT_NEAR(_group->Alpha, 0.25f, 1e-5);
    EXPECT_EQ(finished, 1) << "a loop ends its first round once";
    // 60 frames of 0.02 s make 1.2 s, which takes the clip through a wrap before allocations are
    // counted.
    Frame(60);
    EXPECT_EQ(Awake(), 1u);
    const AllocationCounter counter;
    Frame(10);
    EXPECT_EQ(counter.Count(), 0u);
    heard.Dispose();
}

TEST_F(AnimatorTest, ARingOfReadyTransitionsStopsWithAWarning) {
    // Neither transition has a condition or an exit time, so each state hands over to the other at
    // once, even when no time passes. The limit is what lets Update return, and it leaves the
    // animator in a state rather than in none.
    Use(R"(<AnimatorController>
      <State name="A"><Transition to="B"/></State>
      <State name="B"><Transition to="A"/></State>
    </AnimatorController>)");
    ExpectLog("more than 32 transitions in one update");
    _animator->Update(0);
    EXPECT_TRUE(_animator->HasState());
}

TEST_F(AnimatorTest, ATrackWhoseTargetIsMissingIsReportedOnceAndWritesNothing) {
    // Four tracks fail at different steps: no such object, no such component, no such field, and
    // two numbers for a field that takes one. The fifth is sound and must still play.
    Use(R"(<AnimatorController>
      <Clip name="Fade" length="1">
        <Track path="Gone" property="LocalScale"><Key value="2"/></Track>
        <Track component="Image" field="Color"><Key value="#FFFFFF"/></Track>
        <Track component="CanvasGroup" field="Missing"><Key value="1"/></Track>
        <Track component="CanvasGroup" field="Alpha"><Key value="1 2"/></Track>
        <Track property="LocalScale"><Key time="0" value="1"/><Key time="1" value="3"/></Track>
      </Clip>
      <State name="Fading" clip="Fade"/>
    </AnimatorController>)");
    ExpectLog("line 3 of  finds no object Gone");
    ExpectLog("finds no Image on Screen");
    ExpectLog("finds no field Missing in CanvasGroup");
    ExpectLog("has 2 numbers a key for CanvasGroup.Alpha, which takes 1");
    _animator->Update(0.5);
    _animator->Update(0.25);
    EXPECT_EQ(CountLogged("finds no object Gone"), 1);
    // 0.5 + 0.25 puts the clip at 0.75, so the scale is 1 + 2 * 0.75 = 2.5 on all three axes.
    EXPECT_EQ(_root->LocalScale(), Vector3(2.5f)) << "one number scales evenly";
}

TEST_F(AnimatorTest, TheScreenControllerOpensAndClosesByTriggersAndTellsWhenItIsDone) {
    _animator->Controller = "Animators/Screen";
    int opened = 0;
    int closed = 0;
    Subscriptions subscriptions;
    // No frame has run yet, so naming a controller must be enough for its behaviours to be found.
    _animator->FindBehaviour("Opened")
        ->Entered
        .Subscribe([&](Animator&, const AnimatorStateInfo& state) {
            EXPECT_TRUE(state.IsTag("Opened"));
            ++opened;
        })
        .AddTo(subscriptions);
    _animator->FindBehaviour("Closed")
        ->Entered.Subscribe([&](Animator&, const AnimatorStateInfo&) { ++closed; })
        .AddTo(subscriptions);
    // Clears all four triggers before setting one, since a trigger that no transition took stays
    // set and could fire in a later step.
    const auto only = [&](std::string_view trigger) {
        for (const char* name : {"OpeningTrigger", "OpenedTrigger", "ClosingTrigger", "ClosedTrigger"}) {
            _animator->ResetTrigger(name);
        }
        _animator->SetTrigger(trigger);
    };

    Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(_group->Alpha, 0);
    only("OpeningTrigger");
    // Four frames land in the middle of the change: partly faded in and not yet at full size.
    Frame(4);
    EXPECT_EQ(State(), "Opening");
    EXPECT_GT(_group->Alpha, 0.3f);
    EXPECT_LT(_root->LocalScale().x, 1.0f);
    Frame(5);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(_group->Alpha, 1);

    // Jumping to an end: the state is entered inside the call, without playing the change.
    only("ClosedTrigger");
    _animator->Update(1.0);
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(_group->Alpha, 0);
    only("OpenedTrigger");
    _animator->Update(1.0);
    // Opened is already the current state here, so the count goes from 2 to 3 only if the state is
    // entered anew.
    only("OpenedTrigger");
    _animator->Update(1.0);
    EXPECT_EQ(opened, 3) << "an -ed trigger enters its state again even from there";
    EXPECT_FALSE(_animator->IsTriggerSet("OpenedTrigger"));

    only("ClosingTrigger");
    Frame(2);
    only("OpeningTrigger");
    Frame(10);
    EXPECT_EQ(State(), "Opened") << "a close may turn back to an open";
    // The callbacks refer to the counters above, which end with this test body while the animator
    // lives on in the fixture.
    subscriptions.Dispose();
}

TEST_F(AnimatorTest, TemplatesNameTheAnimatorAndCopiesPlayOnTheirOwn) {
    // CanvasGroup is defined by the tests, so it is registered before a template names it.
    SceneTypes::Current().RegisterComponent<CanvasGroup>();
    TemplateResult built = TemplateLoader::Current().Build(R"(<Object name="Popup"><CanvasGroup/>
        <Animator Controller="Animators/Screen" Speed="0.5" KeepStateOnDisable="true"/></Object>)",
                                                           "Popup.xml");
    ASSERT_TRUE(built.Root) << built.Error->ToString();
    Animator* first = built.Root->GetComponent<Animator>();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Speed, 0.5f);
    EXPECT_TRUE(first->KeepStateOnDisable);
    first->SetTrigger("OpenedTrigger");
    first->Update(0);
    EXPECT_EQ(first->CurrentState().Name, "Opened");

    // The copy takes over the controller but no progress: it starts without a state although the
    // original stands in Opened.
    const std::unique_ptr<SceneObject> copy = built.Root->Clone();
    Animator* second = copy->GetComponent<Animator>();
    EXPECT_FALSE(second->HasState());
    ASSERT_TRUE(second->FindBehaviour("Opened"));
    EXPECT_NE(second->FindBehaviour("Opened"), first->FindBehaviour("Opened")) << "behaviours belong to one animator";
    // The trigger set on the original does not reach the copy, so it enters the default state and
    // stays there, however much time it is given.
    second->Update(999);
    EXPECT_EQ(second->CurrentState().Name, "Closed");
    EXPECT_EQ(copy->GetComponent<CanvasGroup>()->Alpha, 0);
}

}  // namespace
}  // namespace Mitosa::Testing
