// The base of every tutorial scene: its completion callback, its board and the steps that all scenes share.
#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "tutorial/board/game_board_tutorial.h"

namespace Mitosa::Tutorial {

class TutorialFadePanel;

/// Started by the sequencer through `StartScene`. A scene reports its goal reached through `FinishCallback`, and
/// any scene can end the whole tutorial through `Skip`. The controls that the scenes lift above the fade panel are
/// shared by all scenes; while one is not set, lifting it or taking it down does nothing.
class ITutorialScene : public Component {
public:
    /// True when the goal is reached; the finish scene reports false.
    std::function<void(bool)> FinishCallback = [](bool) {};

    virtual void StartScene() = 0;

    /// The on-screen joystick and the split button of the battle screen.
    static SceneObject* JoystickObject();
    static SceneObject* SplitButtonObject();
    static void SetControlObjects(SceneObject* joystick, SceneObject* splitButton);

    void JoystickFront();
    void JoystickReset();
    void SplitButtonFront();
    void SplitButtonReset();
    void RestoreControls();

    /// Ends the tutorial from this scene: stops the scene's timed steps, hides the panel and the finger, puts the
    /// controls and the board's switches back, stops the board and records the tutorial as completed (after the
    /// board is stopped), then switches the scene off.
    void Skip();

    /// The board given in the template, else the board made last.
    GameBoardTutorial* Board() const;

    REFLECT_CLASS(ITutorialScene, (Component), (), (), (_gameBoardTutorial))

protected:
    /// The fade panel made last, or null.
    static TutorialFadePanel* Panel();
    /// The object that carries the tag, or null.
    static SceneObject* FindTagged(std::string_view tag);

    /// Runs `step` `seconds` of scaled time from now, as one of the scene's timed steps.
    void After(double seconds, std::function<void()> step);

private:
    Handle<GameBoardTutorial> _gameBoardTutorial;
};

/// The unit direction from `from` to `to`; zero when they are 1e-5 or less apart.
Vector2 DirectionTo(Vector2 from, Vector2 to);

/// The angle between two directions in degrees, 0 to 180.
float AngleBetween(Vector2 a, Vector2 b);

}  // namespace Mitosa::Tutorial
