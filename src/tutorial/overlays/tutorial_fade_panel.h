// The darkened screen of the tutorial: one instruction panel at a time, with its buttons turned into events.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/disposable.h"
#include "engine/base/event.h"
#include "engine/canvas/pointer_event.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace Mitosa {
class Button;
class SceneObject;
}  // namespace Mitosa

namespace Mitosa::Tutorial {

enum class TutorialPanel : std::uint8_t {
    Welcome,
    Joystick,
    Eat,
    Finish,
    Mass,
    VirusSplit,
    VirusSplitWindowSwitch,
    VirusSplitWindowEat,
    PlayerSplit,
    PlayerSplitWindowSwitch,
};
inline constexpr std::size_t kTutorialPanelCount = 10;

/// The panel made last is the one that the shared operations drive; with none they do nothing. It hides itself
/// and its panels when it wakes, and shows again only through `Show` or a show operation. A click anywhere on it
/// raises `ClickHandler`; each of its buttons raises its own event.
class TutorialFadePanel : public Component, public IPointerClickHandler {
public:
    static TutorialFadePanel* Instance();

    static void Show();
    static void Hide();
    /// Hides every instruction panel, shows `panel`, then the fade panel.
    static void ShowPanel(TutorialPanel panel);
    static void ShowWelcomePanel() { ShowPanel(TutorialPanel::Welcome); }
    static void ShowJoystickPanel() { ShowPanel(TutorialPanel::Joystick); }
    static void ShowEatPanel() { ShowPanel(TutorialPanel::Eat); }
    static void ShowMassPanel() { ShowPanel(TutorialPanel::Mass); }
    static void ShowVirusSplitPanel() { ShowPanel(TutorialPanel::VirusSplit); }
    static void ShowVirusWindowSwitch() { ShowPanel(TutorialPanel::VirusSplitWindowSwitch); }
    static void ShowVirusWindowEat() { ShowPanel(TutorialPanel::VirusSplitWindowEat); }
    static void ShowPlayerSplitPanel() { ShowPanel(TutorialPanel::PlayerSplit); }
    static void ShowPlayerSplitWindowSwitch() { ShowPanel(TutorialPanel::PlayerSplitWindowSwitch); }
    static void ShowFinishPanel() { ShowPanel(TutorialPanel::Finish); }
    /// The darkened panel alone.
    static void ShowEmpty();

    void HideAllPanels();
    /// Lifts the Play button over the panel, at sorting order 100, and takes it down again.
    void InitPlayButton();
    void DeinitPlayButton();

    SceneObject* Panel(TutorialPanel panel) const;
    SceneObject* TutorialSkipButton() const { return _tutorialSkipButton.Get(); }
    SceneObject* PlayButton() const { return _playButton.Get(); }

    // The buttons' entry points.
    void OnWelcomeNextButton() { WelcomeNextButtonHandler.Raise(); }
    void OnTutorialSkipButton() { TutorialSkipButtonHandler.Raise(); }
    void OnEatStartButton() { EatStartButtonHandler.Raise(); }
    void OnMassPanelOKButton() { MassPanelOKButtonHandler.Raise(); }
    void OnSplitVirusPanelOKButton() { SplitVirusPanelOKButtonClickHandler.Raise(); }
    void OnSplitPlayerPanelOKButton() { SplitPlayerPanelOKButtonClickHandler.Raise(); }
    void PlayButtonClick() { PlayButtonClickHandler.Raise(); }

    void OnPointerClick(PointerEventData& data) override;

    Event<> ClickHandler;
    Event<> WelcomeNextButtonHandler;
    Event<> TutorialSkipButtonHandler;
    Event<> EatStartButtonHandler;
    Event<> MassPanelOKButtonHandler;
    Event<> PlayButtonClickHandler;
    Event<> SplitVirusPanelOKButtonClickHandler;
    Event<> SplitPlayerPanelOKButtonClickHandler;

    /// The order that `InitPlayButton` lifts the Play button to.
    static constexpr int PlayButtonSortingOrder = 100;

    REFLECT_CLASS(TutorialFadePanel, (Component), (), (),
                  (_welcomePanel, _joystickPanel, _eatPanel, _finishPanel, _massPanel, _virusSplitPanel,
                   _virusSplitWindowSwitch, _virusSplitWindowEat, _playerSplitPanel, _playerSplitWindowSwitch,
                   _tutorialSkipButton, _playButton, _welcomeNextButton, _skipButton, _eatStartButton, _massOkButton,
                   _splitVirusOkButton, _splitPlayerOkButton, _playButtonButton))

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::array<const Handle<SceneObject>*, kTutorialPanelCount> Panels() const;

    Handle<SceneObject> _welcomePanel;
    Handle<SceneObject> _joystickPanel;
    Handle<SceneObject> _eatPanel;
    Handle<SceneObject> _finishPanel;
    Handle<SceneObject> _massPanel;
    Handle<SceneObject> _virusSplitPanel;
    Handle<SceneObject> _virusSplitWindowSwitch;
    Handle<SceneObject> _virusSplitWindowEat;
    Handle<SceneObject> _playerSplitPanel;
    Handle<SceneObject> _playerSplitWindowSwitch;
    Handle<SceneObject> _tutorialSkipButton;
    Handle<SceneObject> _playButton;

    Handle<Button> _welcomeNextButton;
    Handle<Button> _skipButton;
    Handle<Button> _eatStartButton;
    Handle<Button> _massOkButton;
    Handle<Button> _splitVirusOkButton;
    Handle<Button> _splitPlayerOkButton;
    Handle<Button> _playButtonButton;
    std::vector<DisposableHandle> _buttonClicks;
};

}  // namespace Mitosa::Tutorial
