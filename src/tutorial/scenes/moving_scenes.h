// The tutorial's first four scenes, which teach moving and eating: welcome, joystick, eat and mass.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "tutorial/board/layer_changer.h"
#include "tutorial/sequencer/handler_slot.h"
#include "tutorial/sequencer/tutorial_scene.h"

namespace Mitosa::Tutorial {

/// The tag of the on-screen joystick, which the finger points at.
inline constexpr std::string_view kJoystickTag = "Joystick";

/// Greets the player: Next finishes it, Skip ends the tutorial.
class TutorialWelcomeScene : public ITutorialScene {
public:
    void StartScene() override;
    void OnWelcomeNextButton();
    void OnTutorialSkipButton();

    REFLECT_CLASS(TutorialWelcomeScene, (ITutorialScene), (), (), ())

private:
    HandlerSlot _onWelcomeNext;
    HandlerSlot _onSkip;
};

/// Points at the joystick and finishes 2 s after its first use, with moving switched off.
class TutorialJoystickMoveScene : public ITutorialScene {
public:
    static constexpr double kFinishDelay = 2.0;

    void StartScene() override;
    void OnJoystickMove();
    void OnTutorialSkipButton();

    bool JoystickStartMoveFlag() const { return _joystickStartMoveFlag; }

    REFLECT_CLASS(TutorialJoystickMoveScene, (ITutorialScene), (), (), ())

private:
    bool _joystickStartMoveFlag = false;
    HandlerSlot _onJoystickMove;
    HandlerSlot _onSkip;
};

/// Spreads food around the player once its start button is pressed, and finishes when 3.5 s have passed since the
/// first joystick move and the player weighs 100 or more, in either order.
class TutorialEatScene : public ITutorialScene {
public:
    static constexpr double kEatTimeout = 3.5;
    static constexpr int kGoalMass = 100;
    static constexpr int kFoodPacks = 10;
    static constexpr int kFoodPerPack = 10;
    static constexpr double kPackInterval = 0.1;
    /// How far from the player's centre a pellet may land, along each axis.
    static constexpr float kFoodSpread = 15.0f;

    void StartScene() override;
    void OnEatStartButtonClick();
    /// Spawns the food packs as a timed step; `callback` is not called.
    void SpawnEat(std::function<void()> callback);
    void OnJoystickMove();
    void OnEatObject(Model::ICell& cell, Component& food);
    void CheckEatFinish();
    void OnTutorialSkipButton();

    bool EatObjectMassFlag() const { return _eatObjectMassFlag; }
    bool EatObjectTimeFlag() const { return _eatObjectTimeFlag; }

    REFLECT_CLASS(TutorialEatScene, (ITutorialScene), (), (), ())

protected:
    /// The player's mass as the eat goal reads it: the board's actor, refreshed; none without an actor.
    virtual std::optional<float> PlayerMass();

private:
    Task<> SpawnFood();

    bool _eatObjectMassFlag = false;
    bool _eatObjectTimeFlag = false;
    bool _joystickStartMoveFlag = false;
    HandlerSlot _onEatStart;
    HandlerSlot _onEatObject;
    HandlerSlot _onJoystickMove;
    HandlerSlot _onSkip;
};

/// Shows mass being ejected by another player and waits until the player has eaten it. Switched off until it
/// starts. Its OK button stops at moving the player's actor to the overlay layer, which an actor cannot do.
class TutorialMassScene : public ITutorialScene {
public:
    static constexpr int kShots = 11;
    static constexpr float kShotSpreadDegrees = 30.0f;
    static constexpr double kShotPause = 0.1;
    static constexpr double kShotPauseSpread = 0.2;
    static constexpr double kPauseAfterShots = 0.8;
    static constexpr double kEatMassTimeout = 3.0;

    void StartScene() override;
    void OnMassPanelOKButtonClick();
    /// The shots and what follows them, as a timed step; nothing starts it yet.
    void SpawnMass();
    void OnJoystickMove();
    void OnEatMass(Battle::PlayerController& cell);
    void CheckEatMassFinish();
    void OnTutorialSkipButton();

    REFLECT_CLASS(TutorialMassScene, (ITutorialScene), (), (), ())

protected:
    void Awake() override;

private:
    Task<> Shoot();

    std::shared_ptr<Model::MitosaActor> _otherMitosa;
    bool _eatMassTimeoutFlag = false;
    bool _eatMassValueFlag = false;
    LayerChanger _layerSave;
    HandlerSlot _onMassPanelOk;
    HandlerSlot _onJoystickMove;
    HandlerSlot _onEatMass;
    HandlerSlot _onSkip;
};

}  // namespace Mitosa::Tutorial
