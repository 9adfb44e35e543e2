// The scenes' goals and timings when their events are raised, and the analytics that the tutorial keeps.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/io/analytics_service.h"
#include "engine/scene/scene_types.h"
#include "support/log_watch.h"
#include "tutorial/board/object_eater.h"
#include "tutorial/fake_cell.h"
#include "tutorial/overlays/tutorial_finger.h"
#include "tutorial/scenes/splitting_scenes.h"
#include "tutorial/tutorial_fixture.h"

namespace Mitosa::Tutorial::Testing {

/// The eat scene with a player whose mass the test sets, since the board makes no cells.
class WeighedEatScene : public TutorialEatScene {
public:
    // Read by the scene while it handles an eat event, so it must be set before the event is
    // raised.
    float Mass = 0.0f;

protected:
    // Stands in for the lookup of the player's cell. It always holds a value, so these tests never
    // take the scene through the case of a missing player.
    std::optional<float> PlayerMass() override { return Mass; }

    REFLECT_CLASS(WeighedEatScene, (TutorialEatScene), (), (), ())
};

namespace {

class ScenesTest : public TutorialFixture {
protected:
    // The test's own component types are registered before any object receives them. Loading with
    // both flags false gives a tutorial that is still to be played and has its Skip button, which
    // several tests press; the short step then lets the loaded hooks start.
    void SetUp() override {
        SceneTypes::Current().RegisterComponent<WeighedEatScene>();
        SceneTypes::Current().RegisterComponent<FakeCell>();
        Load(false, false);
        Step(0.02);
        _cell = &World::Current().Add(std::make_unique<SceneObject>("Cell")).AddComponent<FakeCell>();
    }

    /// Counts the scene's reports; all must be `expected`.
    static void Count(ITutorialScene& scene, int& reports, bool expected = true) {
        // Assigning replaces any callback the scene held. The counter is captured by reference and
        // has to live as long as the scene may report, while the expected result is copied.
        scene.FinishCallback = [&reports, expected](bool success) {
            EXPECT_EQ(success, expected);
            ++reports;
        };
    }

    // The same fake serves as eater and eaten: the event only prompts the scene to look at its
    // mass, which is why that is set first.
    void Eat(WeighedEatScene& scene, float mass) {
        scene.Mass = mass;
        ObjectEater::Instance().DoEatObject(*_cell, *_cell);
    }

    // Gives a scene outside the sequencer, with its flags unset, so one test can run several of
    // them against the same panels and board.
    WeighedEatScene& NewEatScene() {
        return World::Current().Add(std::make_unique<SceneObject>("Eat")).AddComponent<WeighedEatScene>();
    }

    FakeCell* _cell = nullptr;
};

TEST_F(ScenesTest, TheJoystickSceneFinishesOnceTwoSecondsAfterTheFirstMove) {
    auto& scene = Scene<TutorialJoystickMoveScene>("Joystick");
    int reports = 0;
    Count(scene, reports);
    scene.StartScene();
    EXPECT_TRUE(Shown("Joystick"));
    EXPECT_FALSE(_board->EnableTouchManagerDoubleClick);
    _board->JoystickMoveHandler.Raise();
    EXPECT_FALSE(Find("Overlay/FadePanel").ActiveSelf());
    Step(1.0);
    _board->JoystickMoveHandler.Raise();
    // Now 1.9 s after the first move. The report is due at 2 s; had the second move restarted the
    // wait, it would come only at 3 s and the check after the next 0.2 s would fail.
    Step(0.9);
    EXPECT_EQ(reports, 0) << "a second move does not restart the wait";
    Step(0.2);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(_board->EnableMoving);
    _board->JoystickMoveHandler.Raise();
    // Longer than the whole wait, so a move that started it anew would show up as a second report.
    Step(2.5);
    EXPECT_EQ(reports, 1);
}

TEST_F(ScenesTest, TheJoystickSceneLiftsTheStickAndPointsAtItUntilItIsUsed) {
    SceneObject& stick = Find("Overlay").CreateChild("Stick");
    stick.AddComponent<RectTransform>().SetSizeDelta({200.0f, 200.0f});
    stick.SetTag(std::string(kJoystickTag));
    // The controls are set on the interface and not on one scene, and before StartScene, which
    // lifts the stick.
    ITutorialScene::SetControlObjects(&stick, nullptr);
    auto& scene = Scene<TutorialJoystickMoveScene>("Joystick");
    scene.StartScene();
    // Lifting gives the stick a Canvas of its own with the top sorting order; taking it down
    // removes that Canvas. Its presence therefore tells whether the stick is lifted.
    ASSERT_NE(stick.GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(stick.GetComponent<Canvas>()->SortingOrder, GameBoardTutorial::TopSortingOrder);
    const TutorialFinger& finger = *TutorialFinger::Instance();
    EXPECT_TRUE(finger.Owner().ActiveSelf());
    EXPECT_GT(finger.Owner().WorldPosition().y, RectTransform::Of(stick)->WorldBounds().Max().y) << "above it";
    _board->JoystickMoveHandler.Raise();
    EXPECT_EQ(stick.GetComponent<Canvas>(), nullptr) << "taken down at the first move";
    EXPECT_FALSE(finger.Owner().ActiveSelf());
}

TEST_F(ScenesTest, TheEatSceneNeedsBothItsTimeAndAMassOfAHundred) {
    WeighedEatScene& early = NewEatScene();
    int reports = 0;
    Count(early, reports);
    early.StartScene();
    EXPECT_TRUE(Shown("Eat"));
    // The mass is already enough here, but before the start button the event must leave no trace,
    // or the scene could finish without any eating.
    Eat(early, 100.0f);
    EXPECT_FALSE(early.EatObjectMassFlag()) << "nothing is eaten before the start button";
    Click("Eat/Start");
    EXPECT_FALSE(Find("Overlay/FadePanel").ActiveSelf());
    EXPECT_TRUE(_board->EnableMoving);
    _board->JoystickMoveHandler.Raise();
    Eat(early, 100.0f);
    EXPECT_TRUE(early.EatObjectMassFlag());
    // The wait runs from the joystick move: at 3.0 s the mass flag alone is not enough, and at 3.6
    // s the wait is over and the scene reports without another eat event.
    Step(3.0);
    EXPECT_EQ(reports, 0) << "the mass came before the 3.5 s wait ran out";
    Step(0.6);
    EXPECT_EQ(reports, 1);

    WeighedEatScene& late = NewEatScene();
    int lateReports = 0;
    Count(late, lateReports);
    late.StartScene();
    Click("Eat/Start");
    _board->JoystickMoveHandler.Raise();
    // The opposite order: at 3.6 s the time flag is set but 99 misses the limit. The next event
    // with 100 then finishes the scene at once, with no further step.
    Eat(late, 99.0f);
    Step(3.6);
    EXPECT_TRUE(late.EatObjectTimeFlag());
    EXPECT_EQ(lateReports, 0) << "99 is not enough, and the wait alone finishes nothing";
    Eat(late, 100.0f);
    EXPECT_EQ(lateReports, 1);
    // The first scene's mass is still 100 and the later events were raised on the same shared
    // handlers, yet it must not report again.
    EXPECT_EQ(reports, 1);
}

TEST_F(ScenesTest, SkippingTheEatSceneBeforeItsStartEndsTheTutorial) {
    auto& scene = Scene<TutorialEatScene>("Eat");
    // Taken before the scene starts, to show that skipping leaves no eat handler behind. The check
    // allows a lower count as well.
    const std::size_t eaters = ObjectEater::Instance().EatObjectHandler.Count();
    scene.StartScene();
    Click("Skip");
    EXPECT_TRUE(Settings().TutorialCompleted.Value());
    EXPECT_FALSE(Find("Board").ActiveSelf());
    EXPECT_FALSE(scene.Owner().ActiveSelf());
    EXPECT_LE(ObjectEater::Instance().EatObjectHandler.Count(), eaters);
}

TEST_F(ScenesTest, TheMassSceneStopsAtMovingAnActorToTheOverlay) {
    auto& scene = Scene<TutorialMassScene>("Mass");
    EXPECT_FALSE(scene.Owner().ActiveSelf()) << "switched off until it starts";
    scene.StartScene();
    EXPECT_TRUE(scene.Owner().ActiveSelf());
    EXPECT_TRUE(Shown("Mass"));
    EXPECT_FALSE(_board->EnableMoving);
    // The expectation is set before the click, because the click is what logs the message. The
    // scene gets no further than this: the fade panel stays on with nothing in it, and Skip is the
    // way out tested below.
    Mitosa::Testing::ExpectLog("MitosaActor layer is obsolete. No views here");
    Click("Mass/Ok");
    EXPECT_FALSE(_board->EnableHandleCameraByActor);
    EXPECT_FALSE(_board->EnableTouchManagerDoubleClick);
    EXPECT_TRUE(Find("Overlay/FadePanel").ActiveSelf()) << "the empty panel";
    EXPECT_FALSE(Shown("Mass"));
    Click("Skip");
    EXPECT_TRUE(Settings().TutorialCompleted.Value());
}

TEST(TutorialAiming, ADoubleTapAimsWithinTwelveDegreesOfAVirusAndTenOfAPlayer) {
    // Gives a point 100 from the centre at the given angle. The target lies at angle 0, so the
    // argument is also the angle between tap and target; the different lengths, 100 and 50, show
    // that only direction counts.
    const auto at = [](float degrees) {
        return Vector2(100.0f * std::cos(glm::radians(degrees)), 100.0f * std::sin(glm::radians(degrees)));
    };
    const Vector2 centre{0.0f, 0.0f};
    const Vector2 target{50.0f, 0.0f};
    EXPECT_TRUE(AimsAtVirus(centre, at(11.0f), target));
    EXPECT_FALSE(AimsAtVirus(centre, at(12.5f), target));
    // A signed angle of -90 would be below 12 and pass, so this holds only if the size of the
    // angle is compared.
    EXPECT_FALSE(AimsAtVirus(centre, at(-90.0f), target));
    EXPECT_TRUE(AimsAtVirus(centre, centre, target)) << "a tap on the centre has no direction";
    EXPECT_TRUE(AimsAtVirus(centre, at(90.0f), centre));
    EXPECT_TRUE(AimsAtActor(centre, at(9.9f), target));
    EXPECT_FALSE(AimsAtActor(centre, at(10.5f), target));
    // These two directions are 90 degrees apart but only 1e-9 long, so they are treated like a
    // zero vector, which counts as aimed.
    EXPECT_TRUE(AimsAtActor(centre, Vector2(1e-9f, 0.0f), Vector2(0.0f, 1e-9f))) << "too short to tell";
}

TEST_F(ScenesTest, TheSplitVirusSceneWaitsForAClickOnlyWhileTheJoystickHasNotMoved) {
    auto& scene = Scene<TutorialSplitVirusScene>("SplitVirus");
    scene.StartScene();
    EXPECT_TRUE(Shown("VirusSplit"));
    EXPECT_TRUE(_board->EnableVirusBlow);
    Click("VirusSplit/Ok");
    EXPECT_TRUE(Shown("VirusSplitWindowSwitch"));
    EXPECT_FALSE(TutorialFinger::Instance()->Owner().ActiveSelf()) << "there is no split button to point at";

    // The baseline for the rest of the test: waiting for a click shows as one more handler on the
    // panel.
    const std::size_t clicks = _panel->ClickHandler.Count();
    scene.WaitClickTimeout();
    // The move arrives after the timeout was started and must cancel it; 1.3 s is long enough for
    // the wait to have run out otherwise.
    scene.OnWaitJoystickMove();
    Step(1.3);
    EXPECT_EQ(_panel->ClickHandler.Count(), clicks) << "the joystick moved first";
    EXPECT_FALSE(Find("Overlay/FadePanel").ActiveSelf());

    // The first scene has already seen a move, so the waiting path needs a new one. It is switched
    // on by hand because StartScene is not called; after 1.1 s it is not yet listening, after 1.3
    // s it is.
    auto& fresh = World::Current().Add(std::make_unique<SceneObject>("Split")).AddComponent<TutorialSplitVirusScene>();
    fresh.Owner().SetActive(true);
    fresh.WaitClickTimeout();
    Step(1.1);
    EXPECT_EQ(_panel->ClickHandler.Count(), clicks);
    Step(0.2);
    EXPECT_EQ(_panel->ClickHandler.Count(), clicks + 1);
    // The panel was hidden above. Showing it again makes it visible that the click hides it.
    TutorialFadePanel::ShowEmpty();
    _panel->ClickHandler.Raise();
    EXPECT_EQ(_panel->ClickHandler.Count(), clicks) << "a click takes the scene on to eating";
    EXPECT_FALSE(Find("Overlay/FadePanel").ActiveSelf());
}

TEST_F(ScenesTest, PressingPlayStopsTheBoardWithoutRecordingCompletion) {
    auto& scene = Scene<TutorialSceneFinish>("Finish");
    int reports = 0;
    // This scene reports false even when Play is pressed, so the callback has to expect that.
    Count(scene, reports, false);
    SceneObject& play = Find("Overlay/FadePanel/Finish/Play");
    scene.StartScene();
    // The button is lifted 0.5 s after the start: not yet at 0.4 s, but at 0.6 s it has its
    // Canvas.
    Step(0.4);
    EXPECT_EQ(play.GetComponent<Canvas>(), nullptr);
    Step(0.2);
    ASSERT_NE(play.GetComponent<Canvas>(), nullptr) << "lifted half a second after the start";
    EXPECT_EQ(play.GetComponent<Canvas>()->SortingOrder, GameBoardTutorial::TopSortingOrder);
    const TutorialFinger& finger = *TutorialFinger::Instance();
    EXPECT_TRUE(finger.Owner().ActiveSelf());
    EXPECT_LT(finger.Owner().WorldPosition().x, RectTransform::Of(play)->WorldBounds().Min().x);

    // Play undoes the lift, the finger and the panel and stops the board, but unlike Skip it
    // leaves the completed flag false.
    Click("Finish/Play");
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(Find("Board").ActiveSelf());
    EXPECT_FALSE(finger.Owner().ActiveSelf());
    EXPECT_FALSE(Find("Overlay/FadePanel").ActiveSelf());
    EXPECT_EQ(play.GetComponent<Canvas>(), nullptr) << "taken down";
    EXPECT_FALSE(Settings().TutorialCompleted.Value());
}

TEST_F(ScenesTest, TheAnalyticsReportEachSceneAndTheLastOneOnce) {
    std::vector<AnalyticsService::CustomEvent> sent;
    AnalyticsService::Current().Sent.Subscribe(
        [&](const AnalyticsService::CustomEvent& event) { sent.push_back(event); });
    Preferences& preferences = Services::Get<Preferences>();
    EXPECT_EQ(preferences.GetInt(TutorialAnalytics::TUTORIAL_ANALYTICS_FINAL_SCENE_ID), Tutorial::kFinalSceneId)
        << "the sequence prepared its report";
    // Loading the tutorial has already stored a report to send. Deleting the preferences gives the
    // state of a first installation, where there is nothing to send.
    preferences.DeleteAll();
    TutorialAnalytics::TrySendAnalytics();
    EXPECT_TRUE(sent.empty()) << "a fresh installation has no report due";

    TutorialAnalytics analytics;
    analytics.PrepareAnalytics(7);
    analytics.SceneAnalytics(2, 4.5f);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].Name, "tutorialTime");
    // std::get throws if the parameter holds another type, so these lines check the type along
    // with the value. The times are exact in binary, so they can be compared with EXPECT_EQ.
    EXPECT_EQ(std::get<std::string>(*sent[0].Find("sceneName")), "scene_2");
    EXPECT_EQ(std::get<float>(*sent[0].Find("time")), 4.5f);
    TutorialAnalytics::TrySendAnalytics();
    TutorialAnalytics::TrySendAnalytics();
    ASSERT_EQ(sent.size(), 2U) << "the second call sends nothing";
    EXPECT_EQ(sent[1].Name, "tutorialLastScene");
    EXPECT_EQ(std::get<std::string>(*sent[1].Find("sceneName")), "scene_2");
    EXPECT_EQ(std::get<float>(*sent[1].Find("totalTime")), 4.5f);

    // Preparing again makes a new report due but keeps the total: 4.5 + 1.0 gives 5.5. Scene 7
    // equals the final scene given here, so the report names scene_100 in its place, while the
    // stored id of the last scene stays 7.
    analytics.PrepareAnalytics(7);
    analytics.SceneAnalytics(7, 1.0f);
    TutorialAnalytics::TrySendAnalytics();
    ASSERT_EQ(sent.size(), 4U);
    EXPECT_EQ(std::get<std::string>(*sent[3].Find("sceneName")), "scene_100") << "the last scene was the final one";
    EXPECT_EQ(std::get<float>(*sent[3].Find("totalTime")), 5.5f);
    EXPECT_EQ(preferences.GetInt(TutorialAnalytics::TUTORIAL_ANALYTICS_LAST_SCENE_ID), 7);
}

}  // namespace
}  // namespace Mitosa::Tutorial::Testing
