// The tutorial's last three scenes, which teach splitting and end it: split on a virus, split the player, finish.
#pragma once

#include <memory>

#include "engine/base/disposable.h"
#include "tutorial/board/layer_changer.h"
#include "tutorial/sequencer/handler_slot.h"
#include "tutorial/sequencer/tutorial_scene.h"

namespace Mitosa::Tutorial {

/// The tag of the battle screen's split button, which the finger points at.
inline constexpr std::string_view kSplitButtonTag = "SplitButton";

/// A double tap aims at a virus when it lies within this angle of it, seen from the player's centre.
inline constexpr float kVirusAimDegrees = 12.0f;
/// A double tap aims at another player within this angle.
inline constexpr float kActorAimDegrees = 10.0f;

/// Whether a tap at `tap` aims at the virus at `virus`, seen from `centre`; a tap or virus on the centre does.
bool AimsAtVirus(Vector2 centre, Vector2 tap, Vector2 virus);
/// Whether a tap aims at another actor's centre; when the two directions are too short to tell, it does.
bool AimsAtActor(Vector2 centre, Vector2 tap, Vector2 other);

/// Lets the player shoot mass at a virus, up to four double taps, until the player meets the virus. The eat
/// stage after that follows only when its wait is started, and the scene has no finishing step.
class TutorialSplitVirusScene : public ITutorialScene {
public:
    static constexpr int kMaxShots = 4;
    static constexpr double kClickWait = 1.2;
    static constexpr double kEatMassTimeout = 3.0;

    void StartScene() override;
    void OnSplitVirusPanelOKButton();
    void OnSplitButton() {}
    void OnTouchManagerDoubleClick(Vector2 worldPoint);
    void OnPlayerVirusCollision(Battle::PlayerController& playerCell, Battle::VirusController& virusCell);
    /// Adds the eat-mode click after 1.2 s unless the joystick moved meanwhile; nothing starts it yet.
    void WaitClickTimeout();
    void OnEatModeTouchManagerClick();
    void OnWaitJoystickMove();
    void CheckEatModeClickOrMove();
    void ProccessEat();
    void OnJoystickMove();
    void OnEatPlayer(Battle::PlayerController& /*cell*/, Battle::PlayerController& /*food*/) {}
    void CheckEatMassFinish() {}
    void OnTutorialSkipButton();

    int ShootMassCount() const { return _shootMassCount; }
    bool EatMassTimeoutFlag() const { return _eatMassTimeoutFlag; }
    /// Nothing sets it yet: the scene never finishes.
    bool EatMassValueFlag() const { return _eatMassValueFlag; }

    REFLECT_CLASS(TutorialSplitVirusScene, (ITutorialScene), (), (), ())

protected:
    void Awake() override;

private:
    std::shared_ptr<Model::MitosaActor> _otherMitosa;
    Battle::VirusController* _virus = nullptr;
    bool _eatMassTimeoutFlag = false;
    bool _eatMassValueFlag = false;
    bool _eatModeClickTimeoutFlag = false;
    bool _eatModeJoystickMoveFlag = false;
    int _shootMassCount = 0;
    LayerChanger _layerSave;
    DisposableHandle _shootDisposable;
    HandlerSlot _onPanelOk;
    HandlerSlot _onPlayerVirusCollision;
    HandlerSlot _onEatModeClick;
    HandlerSlot _onWaitJoystickMove;
    HandlerSlot _onEatPlayer;
    HandlerSlot _onJoystickMove;
    HandlerSlot _onSkip;
};

/// Has the player split towards another player's actor and eat it; finishes 1.2 s after eating.
class TutorialSplitPlayerScene : public ITutorialScene {
public:
    static constexpr double kFinishDelay = 1.2;

    void StartScene() override;
    void OnSplitPlayerPanelOKButton();
    void OnSplitButton() {}
    void OnTouchManagerDoubleClick(Vector2 worldPoint);
    void OnEatPlayerCollision(Battle::PlayerController& playerCell, Battle::PlayerController& eatCell);
    void OnTutorialSkipButton();

    REFLECT_CLASS(TutorialSplitPlayerScene, (ITutorialScene), (), (), ())

protected:
    void Awake() override;

private:
    std::shared_ptr<Model::MitosaActor> _otherMitosa;
    LayerChanger _layerSave;
    DisposableHandle _splitDisposable;
    HandlerSlot _onPanelOk;
    HandlerSlot _onEatPlayer;
    HandlerSlot _onSkip;
};

/// Points at the Play button half a second after it starts; pressing Play stops the tutorial board and reports
/// false. It does not record the tutorial as completed.
class TutorialSceneFinish : public ITutorialScene {
public:
    static constexpr double kInitDelay = 0.5;

    void StartScene() override;
    void Init();
    void OnPlayButtonClick();
    void OnTutorialSkipButton();

    REFLECT_CLASS(TutorialSceneFinish, (ITutorialScene), (), (), ())

private:
    HandlerSlot _onPlay;
    HandlerSlot _onSkip;
};

}  // namespace Mitosa::Tutorial
