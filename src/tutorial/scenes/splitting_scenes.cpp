/*
 * Runs the last three tutorial scenes by turning panel and board events into scene steps. The two
 * splitting scenes switch themselves off in Awake and on again in StartScene, which clears the
 * board, asks it for new cells and hooks up the panel's buttons. Pressing OK moves attention to
 * the split button, and double taps are then judged by the angle between tap and target. Each
 * handler sits in a HandlerSlot, so a step can empty its own slot to run once. Board and panel may
 * be absent, so both are tested before use. The finish scene waits briefly, then offers the Play
 * button.
 */
#include "tutorial/scenes/splitting_scenes.h"

#include "battle/cells/virus_controller.h"
#include "engine/base/task.h"
#include "engine/base/waits.h"
#include "engine/scene/scene_object.h"
#include "tutorial/overlays/canvas_order.h"
#include "tutorial/overlays/tutorial_fade_panel.h"
#include "tutorial/overlays/tutorial_finger.h"

namespace Mitosa::Tutorial {

namespace {

/// Where the tutorial's cells would stand and what they would weigh; the board makes none of them yet.
constexpr int kPlayerMass = 200;
constexpr int kVirusMass = 100;
constexpr int kOtherPlayerMass = 60;
constexpr Vector2 kPlayerPosition{0.0f, 0.0f};
constexpr Vector2 kVirusPosition{60.0f, 0.0f};
// The same spot as the virus, 60 units along the x axis from the player.
constexpr Vector2 kOtherPlayerPosition{60.0f, 0.0f};

/// The finish scene's wait, which is not one of the scene's timed steps: skipping does not stop it.
Task<> InitAfterDelay(Handle<TutorialSceneFinish> scene) {
    co_await Delay(TutorialSceneFinish::kInitDelay);
    // The scene may have gone during the wait, so the handle is tested again before the call.
    if (scene) scene->Init();
}

void LiftFingerBeside(SceneObject* target, TutorialFinger::Side side) {
    // The finger gets the same sorting order as the lifted control it points at, and
    // ITutorialScene::Skip sets it back to 0.
    if (TutorialFinger* finger = TutorialFinger::Instance())
        finger->SetSortingOrder(GameBoardTutorial::TopSortingOrder);
    ShowFingerBeside(target, side);
}

}  // namespace

// With the centre at (0, 0) and the virus at (60, 0), a tap at (10, 2) is about 11.3 degrees off
// and counts, while one at (10, 3) is about 16.7 degrees off and does not. Only the direction
// matters, not how far away the tap is.
bool AimsAtVirus(Vector2 centre, Vector2 tap, Vector2 virus) {
    const Vector2 toTap = DirectionTo(centre, tap);
    const Vector2 toVirus = DirectionTo(centre, virus);
    // DirectionTo gives exactly zero for points no more than 1e-5 apart, so comparing with zero is
    // reliable here.
    if (toTap == Vector2(0.0f) || toVirus == Vector2(0.0f)) return true;
    return AngleBetween(toTap, toVirus) < kVirusAimDegrees;
}

bool AimsAtActor(Vector2 centre, Vector2 tap, Vector2 other) {
    const Vector2 toTap = tap - centre;
    const Vector2 toOther = other - centre;
    // AngleBetween divides by this same product of lengths, so the test catches a tap on the
    // centre before an angle is asked for. Otherwise the limit is stricter than for a virus: with
    // the other actor on the x axis, a tap at (10, 1) is about 5.7 degrees off and passes, but
    // (10, 2) at 11.3 does not.
    if (glm::length(toTap) * glm::length(toOther) < 1e-15f) return true;
    return AngleBetween(toTap, toOther) < kActorAimDegrees;
}

// Split on a virus.

void TutorialSplitVirusScene::Awake() {
    // Tutorial::Update calls StartScene through its handle, so a scene that is switched off can
    // still be started.
    Owner().SetActive(false);
}

void TutorialSplitVirusScene::StartScene() {
    GameBoardTutorial* board = Board();
    if (board) {
        // Clearing comes first, as the cells requested below belong to the new scene.
        board->ClearScene();
        board->EnableMoving = false;
        board->EnableVirusBlow = true;
        board->MakeMe(kPlayerMass, kPlayerPosition);
        _virus = board->MakeVirus(kVirusMass, kVirusPosition, Vector2(0.0f));
        _otherMitosa = board->MakeActor(kOtherPlayerMass, kOtherPlayerPosition, nullptr);
    }
    TutorialFadePanel::ShowVirusSplitPanel();
    TutorialFadePanel* panel = Panel();
    // The lambda holds a bare pointer to the scene. That works because the slot drops the
    // subscription when the scene is destroyed.
    if (panel) _onPanelOk.Add(panel->SplitVirusPanelOKButtonClickHandler, [this] { OnSplitVirusPanelOKButton(); });
    if (board) board->EnableHandleCameraByActor = false;
    Owner().SetActive(true);
    if (panel) _onSkip.Add(panel->TutorialSkipButtonHandler, [this] { OnTutorialSkipButton(); });
}

void TutorialSplitVirusScene::OnSplitVirusPanelOKButton() {
    // Emptying the slot first makes a second press of OK do nothing.
    _onPanelOk.Remove();
    SplitButtonFront();
    LiftFingerBeside(FindTagged(kSplitButtonTag), TutorialFinger::Side::Up);
    TutorialFadePanel::ShowVirusWindowSwitch();
}

void TutorialSplitVirusScene::OnTouchManagerDoubleClick(Vector2 worldPoint) {
    GameBoardTutorial* board = Board();
    // The virus is tested as well as the board and the player, because the pointer stays null
    // until StartScene has obtained one.
    if (!board || !board->Me() || !_virus) return;
    const Vector2 centre = board->Me()->MassCenter();
    const Vector3 virus = _virus->ViewPosition();
    // A badly aimed tap leaves before the counter, so it does not use up a shot.
    if (!AimsAtVirus(centre, worldPoint, {virus.x, virus.y})) return;
    ++_shootMassCount;
    // Taps one to four shoot; a fifth raises the count to 5 but shoots nothing.
    if (_shootMassCount <= kMaxShots) board->ShootMass(board->Me(), worldPoint);
}

void TutorialSplitVirusScene::OnPlayerVirusCollision(Battle::PlayerController& /*playerCell*/,
                                                     Battle::VirusController& /*virusCell*/) {
    _shootDisposable.Dispose();
    _shootDisposable = {};
    _onPlayerVirusCollision.Remove();
    GameBoardTutorial* board = Board();
    // Stays off for the rest of the scene unless the player skips, since Skip switches double taps
    // on again.
    if (board) board->EnableTouchManagerDoubleClick = false;
    // The actor is records only: this throws, and the scene goes no further.
    _layerSave.SetLayerRecursively(board ? board->Me() : nullptr, board ? board->OverlayLayerId() : -1);
}

void TutorialSplitVirusScene::WaitClickTimeout() {
    After(kClickWait, [this] {
        // The flag is read when the wait ends, not when it begins, so a joystick move after 0.5 s
        // still keeps the click handler from being added.
        if (_eatModeJoystickMoveFlag) return;
        if (TutorialFadePanel* panel = Panel()) {
            _onEatModeClick.Add(panel->ClickHandler, [this] { OnEatModeTouchManagerClick(); });
        }
    });
}

void TutorialSplitVirusScene::OnEatModeTouchManagerClick() {
    // Both slots are emptied here and in OnWaitJoystickMove, so whichever of click and move comes
    // first drops the handler of the other.
    _onEatModeClick.Remove();
    _onWaitJoystickMove.Remove();
    if (_eatModeClickTimeoutFlag) return;
    _eatModeClickTimeoutFlag = true;
    ProccessEat();
}

void TutorialSplitVirusScene::OnWaitJoystickMove() {
    _onEatModeClick.Remove();
    _onWaitJoystickMove.Remove();
    if (_eatModeJoystickMoveFlag) return;
    _eatModeJoystickMoveFlag = true;
    ProccessEat();
}

void TutorialSplitVirusScene::CheckEatModeClickOrMove() {
    if (_eatModeClickTimeoutFlag || _eatModeJoystickMoveFlag) ProccessEat();
}

// A repeated call does not stack handlers, because HandlerSlot::Add replaces the one it holds.
void TutorialSplitVirusScene::ProccessEat() {
    TutorialFadePanel::Hide();
    _layerSave.RestoreLayerRecursively();
    if (GameBoardTutorial* board = Board()) {
        _onEatPlayer.Add(board->EatPlayerHandler, [this](Battle::PlayerController& cell,
                                                         Battle::PlayerController& food) { OnEatPlayer(cell, food); });
        _onJoystickMove.Add(board->JoystickMoveHandler, [this] { OnJoystickMove(); });
    }
}

void TutorialSplitVirusScene::OnJoystickMove() {
    // Only the first move starts the timer; otherwise every movement of the stick would queue
    // another timed step.
    _onJoystickMove.Remove();
    After(kEatMassTimeout, [this] { _eatMassTimeoutFlag = true; });
}

void TutorialSplitVirusScene::OnTutorialSkipButton() {
    _onSkip.Remove();
    _onPanelOk.Remove();
    _onPlayerVirusCollision.Remove();
    _onEatPlayer.Remove();
    _onJoystickMove.Remove();
    // The saved layers go back before Skip, which ends by switching the scene's object off.
    _layerSave.RestoreLayerRecursively();
    Skip();
}

// Split the player.

void TutorialSplitPlayerScene::Awake() {
    Owner().SetActive(false);
}

void TutorialSplitPlayerScene::StartScene() {
    GameBoardTutorial* board = Board();
    if (board) {
        board->ClearScene();
        board->EnableMoving = false;
    }
    // The joystick lives in slots shared by all scenes rather than on the board, so it is lowered
    // even when there is no board.
    JoystickReset();
    if (board) {
        board->MakeMe(kPlayerMass, kPlayerPosition);
        _otherMitosa = board->MakeActor(kOtherPlayerMass, kOtherPlayerPosition, nullptr);
    }
    TutorialFadePanel::ShowPlayerSplitPanel();
    TutorialFadePanel* panel = Panel();
    if (panel) _onPanelOk.Add(panel->SplitPlayerPanelOKButtonClickHandler, [this] { OnSplitPlayerPanelOKButton(); });
    if (board) board->EnableHandleCameraByActor = false;
    Owner().SetActive(true);
    if (panel) _onSkip.Add(panel->TutorialSkipButtonHandler, [this] { OnTutorialSkipButton(); });
}

void TutorialSplitPlayerScene::OnSplitPlayerPanelOKButton() {
    // The slot is emptied first, so the button and finger are brought forward once per start of
    // the scene.
    _onPanelOk.Remove();
    SplitButtonFront();
    LiftFingerBeside(FindTagged(kSplitButtonTag), TutorialFinger::Side::Up);
    TutorialFadePanel::ShowPlayerSplitWindowSwitch();
}

void TutorialSplitPlayerScene::OnTouchManagerDoubleClick(Vector2 worldPoint) {
    GameBoardTutorial* board = Board();
    if (!board || !board->Me() || !_otherMitosa) return;
    // Both ends are measured from mass centres here, whereas the virus scene takes the virus's
    // view position.
    if (!AimsAtActor(board->Me()->MassCenter(), worldPoint, _otherMitosa->MassCenter())) return;
    _splitDisposable.Dispose();
    _splitDisposable = {};
}

void TutorialSplitPlayerScene::OnEatPlayerCollision(Battle::PlayerController& /*playerCell*/,
                                                    Battle::PlayerController& /*eatCell*/) {
    _onEatPlayer.Remove();
    // Undoes the switch made in StartScene, so the camera follows the actor again during the
    // closing wait.
    if (GameBoardTutorial* board = Board()) board->EnableHandleCameraByActor = true;
    // This is a timed step, so skipping within the 1.2 s cancels it and FinishCallback(true) is
    // not called. The controls are lowered before the callback, so whoever hears it finds them
    // back in place.
    After(kFinishDelay, [this] {
        JoystickReset();
        Owner().SetActive(false);
        SplitButtonReset();
        FinishCallback(true);
    });
}

void TutorialSplitPlayerScene::OnTutorialSkipButton() {
    _onSkip.Remove();
    _onPanelOk.Remove();
    _onEatPlayer.Remove();
    _layerSave.RestoreLayerRecursively();
    Skip();
}

// Finish.

void TutorialSceneFinish::StartScene() {
    if (GameBoardTutorial* board = Board()) {
        board->ClearScene();
        board->Free();
    }
    // A handle is passed instead of a bare pointer because the wait can outlast the scene.
    FireAndForget(InitAfterDelay(Handle<TutorialSceneFinish>(this)));
}

void TutorialSceneFinish::Init() {
    TutorialFadePanel* panel = Panel();
    // Without a panel there is no Play button, so nothing is hooked up or pointed at.
    if (!panel) return;
    panel->InitPlayButton();
    SetCanvasSortingOrder(panel->PlayButton(), GameBoardTutorial::TopSortingOrder);
    _onPlay.Add(panel->PlayButtonClickHandler, [this] { OnPlayButtonClick(); });
    LiftFingerBeside(panel->PlayButton(), TutorialFinger::Side::Left);
}

void TutorialSceneFinish::OnPlayButtonClick() {
    HideFinger();
    if (TutorialFadePanel* panel = Panel()) panel->DeinitPlayButton();
    TutorialFadePanel::Hide();
    if (GameBoardTutorial* board = Board()) {
        board->TutorialStopHandler.Subscribe([] {});
        board->StopTutorial();
    }
    // Reported last, once the panel is hidden and the board has been told to stop.
    FinishCallback(false);
}

void TutorialSceneFinish::OnTutorialSkipButton() {
    _onSkip.Remove();
    _onPlay.Remove();
    TutorialFadePanel* panel = Panel();
    if (TutorialFinger* finger = TutorialFinger::Instance()) finger->SetSortingOrder(0);
    if (panel) {
        // Undoes the raised order set in Init, before the button is taken down.
        SetCanvasSortingOrder(panel->PlayButton(), 0);
        panel->DeinitPlayButton();
    }
    Skip();
}

}  // namespace Mitosa::Tutorial
