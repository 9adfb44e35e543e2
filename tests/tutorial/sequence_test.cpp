// The tutorial as its template holds it: switching itself off, starting, skipping, and the overlays.
#include <gtest/gtest.h>

#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/tweens.h"
#include "support/log_watch.h"
#include "tutorial/overlays/tutorial_finger.h"
#include "tutorial/tutorial_fixture.h"

namespace Mitosa::Tutorial::Testing {
namespace {

using SequenceTest = TutorialFixture;

// Both flags are set on purpose: completion wins over the first run, so the scene index stays at
// -1 and no panel opens.
TEST_F(SequenceTest, ACompletedTutorialSwitchesItselfOffAndTheLoaderStopsTheBoard) {
    Load(true, true);
    Step(0.02);
    EXPECT_FALSE(Find("Sequencer").ActiveSelf());
    EXPECT_EQ(Tutorial::Instance()->CurrentSceneIndex(), -1) << "no scene starts";
    EXPECT_FALSE(Find("Board").ActiveSelf());
    EXPECT_FALSE(Find("Overlay/FadePanel").ActiveSelf());
    EXPECT_TRUE(Settings().TutorialCompleted.Value());
}

TEST_F(SequenceTest, AFirstRunStartsTheWelcomeSceneWithoutASkipButton) {
    for (const bool firstTime : {true, false}) {
        Load(false, firstTime);
        int started = 0;
        // Subscribed between loading and the first frame: the first scene starts in that frame,
        // and a later handler would miss the event.
        Tutorial::Instance()->SceneStartHandler.Subscribe([&] { ++started; });
        Step(0.02);
        EXPECT_EQ(Tutorial::Instance()->CurrentSceneIndex(), 0);
        EXPECT_EQ(Tutorial::Instance()->Scenes().size(), 7U);
        EXPECT_EQ(started, 1);
        EXPECT_TRUE(Shown("Welcome"));
        EXPECT_FALSE(Shown("Eat"));
        EXPECT_EQ(Shown("Skip"), !firstTime) << "a first run cannot be skipped";
        EXPECT_TRUE(Find("Board").ActiveSelf());
        // The next pass loads a second tutorial into the same world. The first one is destroyed
        // and given a frame to go, so that Instance() and the panels belong to the new one.
        World::Current().Destroy(*_tutorial);
        Step(0.02);
    }
}

TEST_F(SequenceTest, SkippingStopsTheBoardAndThenRecordsTheTutorialAsCompleted) {
    Load(false, false);
    Step(0.02);
    bool stopped = false;
    // Inside the handler the board is already off but completion is not yet recorded, which fixes
    // the order of the two steps. Code that listens for the stop can still tell that the tutorial
    // was unfinished.
    _board->TutorialStopHandler.Subscribe([&] {
        stopped = true;
        EXPECT_FALSE(Find("Board").ActiveSelf());
        EXPECT_FALSE(Settings().TutorialCompleted.Value()) << "not yet";
    });
    // Switched off by hand, so that finding it true after the skip shows that skipping gives
    // movement back.
    _board->EnableMoving = false;
    Click("Skip");
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(Settings().TutorialCompleted.Value());
    EXPECT_TRUE(_board->EnableMoving);
    EXPECT_FALSE(Find("Overlay/FadePanel").ActiveSelf());
    EXPECT_FALSE(Find("Sequencer/Welcome").ActiveSelf());
}

TEST_F(SequenceTest, NextFinishesTheWelcomeSceneButNothingMovesTheSequenceOn) {
    Load(false, true);
    Step(0.02);
    std::vector<bool> reported;
    Scene<TutorialWelcomeScene>("Welcome").FinishCallback = [&](bool success) { reported.push_back(success); };
    Click("Welcome/Next");
    // The first press has already hidden the panel, but Click raises the button's event directly,
    // so a handler left behind would still add a second report.
    Click("Welcome/Next");
    EXPECT_EQ(reported, std::vector<bool>{true}) << "its handlers went with the first press";
    EXPECT_FALSE(Find("Overlay/FadePanel").ActiveSelf());
    Step(0.02);
    EXPECT_EQ(Tutorial::Instance()->CurrentSceneIndex(), 0);
    EXPECT_FALSE(Settings().TutorialCompleted.Value());
    EXPECT_TRUE(Settings().TutorialFirstTime.Value()) << "no scene-finish event is raised";
}

TEST_F(SequenceTest, ShowingAPanelHidesTheOthersAndTheEmptyPanelShowsNone) {
    Load(false, false);
    Step(0.02);
    TutorialFadePanel::ShowMassPanel();
    TutorialFadePanel::ShowPlayerSplitPanel();
    EXPECT_FALSE(Shown("Mass"));
    EXPECT_TRUE(Shown("PlayerSplit"));
    TutorialFadePanel::ShowEmpty();
    EXPECT_TRUE(Find("Overlay/FadePanel").ActiveSelf());
    // The fade panel itself is on, so each panel's own flag is checked. An index one past the last
    // panel must give null and not read beyond the array.
    for (std::size_t i = 0; i < kTutorialPanelCount; ++i) {
        EXPECT_FALSE(_panel->Panel(static_cast<TutorialPanel>(i))->ActiveSelf()) << i;
    }
    EXPECT_EQ(_panel->Panel(static_cast<TutorialPanel>(kTutorialPanelCount)), nullptr);
}

TEST_F(SequenceTest, TheFingerStandsBesideItsTargetAndSlidesTowardsIt) {
    Load(false, false);
    Step(0.02);
    TutorialFinger& finger = *TutorialFinger::Instance();
    EXPECT_FALSE(finger.Owner().ActiveSelf()) << "hidden until it is first shown";
    // All distances below are multiples of this size; at zero the near and far ends would coincide
    // and the checks would prove nothing.
    ASSERT_GT(finger.MaxDimension(), 0.0f);
    const float size = finger.MaxDimension();
    const RectTransform& target = *RectTransform::Of(Find("Overlay/FadePanel/Skip"));
    const std::array<Vector3, 4> corners = target.WorldCorners();
    // Corners 0 and 1 are the two ends of the left edge, so their mean is the point level with
    // which the finger must stand.
    const Vector3 leftEdge = (corners[0] + corners[1]) * 0.5f;

    // An unturned finger points along its own x axis, to the right. Turning that axis by the
    // finger's rotation gives the direction it points now.
    const auto pointing = [&] { return finger.Owner().LocalRotation() * Vector3(1.0f, 0.0f, 0.0f); };
    finger.Friction(target, TutorialFinger::Side::Up);
    EXPECT_NEAR(pointing().y, -1.0f, 1e-4f) << "above the target, pointing down";
    // The side names where the finger stands, not where it points. Calling this during the first
    // slide must replace that slide, or two tweens would move one finger.
    finger.Friction(target, TutorialFinger::Side::Left);
    EXPECT_TRUE(finger.Owner().ActiveSelf());
    EXPECT_EQ(Tweens::Current().ActiveCount(), 1U) << "the first slide stopped";
    EXPECT_NEAR(pointing().x, 1.0f, 1e-4f) << "left of the target, unturned";
    // The slide starts 1.5 sizes from the edge and comes to 0.5 after 0.8 s, then returns in
    // another 0.8 s. For a size of 40 that is from 60 to 20 and back to 60.
    EXPECT_NEAR(finger.Owner().WorldPosition().x, leftEdge.x - 1.5f * size, 1e-3f);
    EXPECT_NEAR(finger.Owner().WorldPosition().y, leftEdge.y, 1e-3f);
    Step(0.8);
    EXPECT_NEAR(finger.Owner().WorldPosition().x, leftEdge.x - 0.5f * size, 1e-3f) << "at the near end";
    Step(0.8);
    EXPECT_NEAR(finger.Owner().WorldPosition().x, leftEdge.x - 1.5f * size, 1e-3f) << "and back";
    finger.Hide();
    EXPECT_FALSE(finger.Owner().ActiveSelf());
}

}  // namespace
}  // namespace Mitosa::Tutorial::Testing
