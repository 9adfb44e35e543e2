/*
 * Runs the tutorial's welcome, joystick, eating and mass scenes. StartScene shows a panel and
 * subscribes to its buttons and, where needed, to the board; the handlers drop subscriptions and
 * end the scene through FinishCallback, or through Skip when the player opts out. Food and shots
 * are produced by coroutines that pause between steps. Panel and board may be absent, so they are
 * looked up where they are needed and tested before use.
 */
#include "tutorial/scenes/moving_scenes.h"

#include "battle/cells/mass_controller.h"
#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/base/waits.h"
#include "engine/scene/scene_object.h"
#include "tutorial/board/object_eater.h"
#include "tutorial/overlays/tutorial_fade_panel.h"
#include "tutorial/overlays/tutorial_finger.h"

namespace Mitosa::Tutorial {

namespace {

/// Where the tutorial's cells would stand and what they would weigh; the board makes none of them yet.
constexpr int kPlayerMass = 20;
constexpr int kOtherPlayerMass = 200;
constexpr Vector2 kPlayerPosition{0.0f, 0.0f};
constexpr Vector2 kOtherPlayerPosition{40.0f, 0.0f};

}  // namespace

// Welcome.

void TutorialWelcomeScene::StartScene() {
    TutorialFadePanel::ShowWelcomePanel();
    if (TutorialFadePanel* panel = Panel()) {
        _onWelcomeNext.Add(panel->WelcomeNextButtonHandler, [this] { OnWelcomeNextButton(); });
        _onSkip.Add(panel->TutorialSkipButtonHandler, [this] { OnTutorialSkipButton(); });
    }
}

// Both subscriptions go before the scene reports its end, so neither button can reach this scene
// while the next one is starting.
void TutorialWelcomeScene::OnWelcomeNextButton() {
    _onWelcomeNext.Remove();
    _onSkip.Remove();
    TutorialFadePanel::Hide();
    FinishCallback(true);
}

void TutorialWelcomeScene::OnTutorialSkipButton() {
    _onWelcomeNext.Remove();
    _onSkip.Remove();
    Skip();
}

// Joystick.

void TutorialJoystickMoveScene::StartScene() {
    TutorialFadePanel::ShowJoystickPanel();
    JoystickFront();
    ShowFingerBeside(FindTagged(kJoystickTag), TutorialFinger::Side::Up);
    // Cleared on each start, so that a scene run again reacts to its first move once more.
    _joystickStartMoveFlag = false;
    if (GameBoardTutorial* board = Board()) {
        _onJoystickMove.Add(board->JoystickMoveHandler, [this] { OnJoystickMove(); });
        board->MakeMe(kPlayerMass, kPlayerPosition);
        board->EnableTouchManagerDoubleClick = false;
    }
    if (TutorialFadePanel* panel = Panel()) {
        _onSkip.Add(panel->TutorialSkipButtonHandler, [this] { OnTutorialSkipButton(); });
    }
}

void TutorialJoystickMoveScene::OnJoystickMove() {
    // The subscription stays until the delayed step below removes it, so the flag is what keeps
    // further moves from scheduling a second finish.
    if (_joystickStartMoveFlag) return;
    _joystickStartMoveFlag = true;
    // The panel and the finger go at the first move, while moving stays enabled for kFinishDelay,
    // which gives the player time to try the joystick before the scene ends.
    After(kFinishDelay, [this] {
        if (GameBoardTutorial* board = Board()) board->EnableMoving = false;
        JoystickReset();
        _onJoystickMove.Remove();
        FinishCallback(true);
    });
    JoystickReset();
    TutorialFadePanel::Hide();
    HideFinger();
}

void TutorialJoystickMoveScene::OnTutorialSkipButton() {
    _onSkip.Remove();
    _onJoystickMove.Remove();
    Skip();
}

// Eat.

void TutorialEatScene::StartScene() {
    TutorialFadePanel::ShowEatPanel();
    if (TutorialFadePanel* panel = Panel()) {
        _onEatStart.Add(panel->EatStartButtonHandler, [this] { OnEatStartButtonClick(); });
        _onSkip.Add(panel->TutorialSkipButtonHandler, [this] { OnTutorialSkipButton(); });
    }
}

void TutorialEatScene::OnEatStartButtonClick() {
    _onEatStart.Remove();
    TutorialFadePanel::Hide();
    GameBoardTutorial* board = Board();
    if (board) {
        // The board is cleared before the player is made, so that the new cell is not among what
        // is cleared.
        board->ClearScene();
        board->MakeMe(kPlayerMass, kPlayerPosition);
        board->EnableTouchManagerDoubleClick = false;
    }
    SpawnEat([] {});
    if (board) board->EnableMoving = true;
    // The scene ends when two things have happened, in either order: the player has reached the
    // goal mass and the time allowed has passed. Both flags start afresh here, before the handlers
    // that set them are subscribed.
    _eatObjectMassFlag = false;
    _eatObjectTimeFlag = false;
    _onEatObject.Add(ObjectEater::Instance().EatObjectHandler,
                     [this](Model::ICell& cell, Component& food) { OnEatObject(cell, food); });
    _joystickStartMoveFlag = false;
    if (board) _onJoystickMove.Add(board->JoystickMoveHandler, [this] { OnJoystickMove(); });
}

void TutorialEatScene::SpawnEat(std::function<void()> /*callback*/) {
    StartRoutine(SpawnFood());
}

// Scatters food around the player in kFoodPacks batches, with a pause after each. A batch is
// passed over when board or player is missing, but its pause still runs, so the routine takes the
// same time either way.
Task<> TutorialEatScene::SpawnFood() {
    if (GameBoardTutorial* board = Board(); board && board->Me()) board->Me()->RefreshRadius();
    Random& random = Services::Get<Random>();
    for (int pack = 0; pack < kFoodPacks; ++pack) {
        GameBoardTutorial* board = Board();
        // The conditional yields a shared pointer of its own, which the reference keeps alive to
        // the end of the pass, so the actor stays valid while pellets are placed.
        const std::shared_ptr<Model::MitosaActor>& me = board ? board->Me() : nullptr;
        if (board && me) {
            for (int pellet = 0; pellet < kFoodPerPack; ++pellet) {
                const Vector2 offset(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
                // The centre is read for each pellet. The offset is drawn per axis, so pellets
                // fill a square rather than a circle: (0.5, -1) lands half a spread along x and a
                // full spread against y.
                board->MakeFood(me->MassCenter() + offset * kFoodSpread);
            }
        }
        co_await Delay(kPackInterval);
    }
}

void TutorialEatScene::OnJoystickMove() {
    if (_joystickStartMoveFlag) return;
    _joystickStartMoveFlag = true;
    // The clock starts at the player's first move, not when the scene opens, so time spent waiting
    // does not count.
    After(kEatTimeout, [this] {
        _eatObjectTimeFlag = true;
        CheckEatFinish();
    });
    _onJoystickMove.Remove();
}

// Refreshes the actor before reading its mass. An empty result, rather than zero, stands for a
// missing board or player.
std::optional<float> TutorialEatScene::PlayerMass() {
    GameBoardTutorial* board = Board();
    if (!board || !board->Me()) return std::nullopt;
    board->Me()->RefreshRadius();
    return board->Me()->Mass();
}

void TutorialEatScene::OnEatObject(Model::ICell& /*cell*/, Component& /*food*/) {
    const std::optional<float> mass = PlayerMass();
    // Reaching the goal exactly is enough. The flag keeps later pellets from running the finish
    // check again.
    if (mass && *mass >= static_cast<float>(kGoalMass) && !_eatObjectMassFlag) {
        _eatObjectMassFlag = true;
        CheckEatFinish();
    }
}

void TutorialEatScene::CheckEatFinish() {
    // The timer and the goal each call this once per start. The earlier call returns here and the
    // later one finishes, so the scene ends once whichever comes first.
    if (!_eatObjectMassFlag || !_eatObjectTimeFlag) return;
    _onEatObject.Remove();
    JoystickReset();
    FinishCallback(true);
}

void TutorialEatScene::OnTutorialSkipButton() {
    // The player can skip before pressing start, when the food and joystick subscriptions have not
    // been added, so Remove has to accept an empty one.
    _onSkip.Remove();
    _onEatStart.Remove();
    _onEatObject.Remove();
    _onJoystickMove.Remove();
    Skip();
}

// Mass.

void TutorialMassScene::Awake() {
    // The scene's object stays inactive until StartScene turns it on.
    Owner().SetActive(false);
}

void TutorialMassScene::StartScene() {
    if (GameBoardTutorial* board = Board()) {
        board->EnableMoving = false;
        board->ClearScene();
        board->MakeMe(kPlayerMass, kPlayerPosition);
        // The scene keeps this second actor in a member because the shooting routine uses it as
        // the source of the mass and later has the board destroy it.
        _otherMitosa = board->MakeActor(kOtherPlayerMass, kOtherPlayerPosition, nullptr);
    }
    TutorialFadePanel* panel = Panel();
    if (panel) _onMassPanelOk.Add(panel->MassPanelOKButtonHandler, [this] { OnMassPanelOKButtonClick(); });
    TutorialFadePanel::ShowMassPanel();
    Owner().SetActive(true);
    if (panel) _onSkip.Add(panel->TutorialSkipButtonHandler, [this] { OnTutorialSkipButton(); });
}

void TutorialMassScene::OnMassPanelOKButtonClick() {
    GameBoardTutorial* board = Board();
    if (board) {
        board->EnableHandleCameraByActor = false;
        board->EnableTouchManagerDoubleClick = false;
        board->EnableMoving = false;
    }
    _onMassPanelOk.Remove();
    TutorialFadePanel::Hide();
    TutorialFadePanel::ShowEmpty();
    // The actor is records only: this throws, and the scene goes no further.
    _layerSave.SetLayerRecursively(board ? board->Me() : nullptr, board ? board->OverlayLayerId() : -1);
}

void TutorialMassScene::SpawnMass() {
    StartRoutine(Shoot());
}

// Lets the second actor shoot kShots times with uneven pauses, then removes it and hands control
// to the player. The board is fetched again after the pauses, so no board pointer is carried
// across a suspension.
Task<> TutorialMassScene::Shoot() {
    Random& random = Services::Get<Random>();
    for (int shot = 0; shot < kShots; ++shot) {
        GameBoardTutorial* board = Board();
        if (board && _otherMitosa) {
            // Aims along negative x, towards the player's start at (0, 0), turned by a random
            // angle to either side. From a centre of (40, 0) an angle of 0 gives the target (39,
            // 0).
            const Vector2 along =
                Vector2(RotationZ(random.Range(-kShotSpreadDegrees, kShotSpreadDegrees)) * Vector3(-1.0f, 0.0f, 0.0f));
            const std::vector<Battle::MassController*> masses =
                board->ShootMass(_otherMitosa, _otherMitosa->MassCenter() + along);
            // Each shot's masses go to the overlay layer through _layerSave, which puts them back
            // on the first joystick move or on a skip.
            _layerSave.SetLayerRecursively(masses, board->OverlayLayerId());
        }
        co_await Delay(kShotPause + kShotPauseSpread * random.Value());
    }
    if (GameBoardTutorial* board = Board()) board->EnableHandleCameraByActor = true;
    TutorialFadePanel::ShowEmpty();
    co_await Delay(kPauseAfterShots);
    GameBoardTutorial* board = Board();
    // The board needs the actor to destroy it, so the scene's own reference is dropped only
    // afterwards.
    if (board) board->DestroyActor(_otherMitosa);
    _otherMitosa.reset();
    JoystickFront();
    if (board) {
        _onJoystickMove.Add(board->JoystickMoveHandler, [this] { OnJoystickMove(); });
        board->EnableMoving = true;
    }
    _eatMassTimeoutFlag = false;
    _eatMassValueFlag = false;
    if (board) _onEatMass.Add(board->EatMassHandler, [this](Battle::PlayerController& cell) { OnEatMass(cell); });
}

void TutorialMassScene::OnJoystickMove() {
    // Unsubscribing at once makes this run for the first move only, so a single timeout is
    // scheduled.
    _onJoystickMove.Remove();
    TutorialFadePanel::Hide();
    _layerSave.RestoreLayerRecursively();
    After(kEatMassTimeout, [this] {
        _eatMassTimeoutFlag = true;
        CheckEatMassFinish();
    });
}

void TutorialMassScene::OnEatMass(Battle::PlayerController& /*cell*/) {}

void TutorialMassScene::CheckEatMassFinish() {
    if (!_eatMassTimeoutFlag || !_eatMassValueFlag) return;
    JoystickReset();
    Owner().SetActive(false);
    FinishCallback(true);
}

void TutorialMassScene::OnTutorialSkipButton() {
    _onSkip.Remove();
    _onJoystickMove.Remove();
    _onEatMass.Remove();
    _onMassPanelOk.Remove();
    // Layers are restored here as well, because a skip can come before the first move that would
    // otherwise do it.
    _layerSave.RestoreLayerRecursively();
    Skip();
}

}  // namespace Mitosa::Tutorial
