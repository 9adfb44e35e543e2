// The tutorial's fixed sequence of scenes.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "tutorial/scenes/moving_scenes.h"
#include "tutorial/scenes/splitting_scenes.h"
#include "tutorial/sequencer/tutorial_analytics.h"

namespace Mitosa::Tutorial {

/// Switches itself off when the stored settings say the tutorial was completed, as they do on a new
/// installation. Otherwise it lists its seven scenes, hides the skip button on a first run and starts the welcome
/// scene in its first frame. Nothing moves it past that scene: a scene's `FinishCallback` is not heard here.
class Tutorial : public Component {
public:
    /// The final scene id handed to the analytics: one past the last index of a list with room for eight scenes,
    /// which the final report compares with the last recorded index.
    static constexpr int kFinalSceneId = 8;

    static Tutorial* Instance();

    int CurrentSceneIndex() const { return _curSceneIndex; }
    const std::vector<Handle<ITutorialScene>>& Scenes() const { return _scenes; }
    TutorialAnalytics* Analytics() { return _tutorialAnalytics.get(); }

    Event<> SceneStartHandler;
    Event<> SceneFinishHandler;
    Event<> TutorialFinishHandler;

    REFLECT_CLASS(Tutorial, (Component), (), (),
                  (_welcomeScene, _joystickMoveScene, _eatScene, _massScene, _splitVirusScene, _splitPlayerScene,
                   _finishScene))

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Handle<TutorialWelcomeScene> _welcomeScene;
    Handle<TutorialJoystickMoveScene> _joystickMoveScene;
    Handle<TutorialEatScene> _eatScene;
    Handle<TutorialMassScene> _massScene;
    Handle<TutorialSplitVirusScene> _splitVirusScene;
    Handle<TutorialSplitPlayerScene> _splitPlayerScene;
    Handle<TutorialSceneFinish> _finishScene;

    std::vector<Handle<ITutorialScene>> _scenes;
    std::unique_ptr<TutorialAnalytics> _tutorialAnalytics;
    int _curSceneIndex = -1;
    int _nextSceneIndex = -1;
};

/// Stops the tutorial board at once when the tutorial was completed already.
class TutorialLoader : public Component {
public:
    static TutorialLoader* Instance();

    REFLECT_CLASS(TutorialLoader, (Component), (), (), (_tutorial))

protected:
    void Awake() override;
    void Start() override;

private:
    Handle<GameBoardTutorial> _tutorial;
};

/// Whether the stored settings say the tutorial was completed; true without settings, as on a new installation.
bool IsTutorialCompleted();

}  // namespace Mitosa::Tutorial
