/*
 * Shows and hides the instruction panels and passes button clicks on as events. Waking stores the
 * component in a service slot, through which the static operations find it, and subscribes to the
 * buttons. A click then runs from the button's Clicked event through a member function to the
 * matching handler event, to which the scenes listen.
 */
#include "tutorial/overlays/tutorial_fade_panel.h"

#include "engine/base/services.h"
#include "engine/canvas/button.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "foundation/util/scene_object_extensions.h"

namespace Mitosa::Tutorial {

namespace {
struct PanelSlot {
    Handle<TutorialFadePanel> Panel;
};
}  // namespace

TutorialFadePanel* TutorialFadePanel::Instance() {
    return Services::Get<PanelSlot>().Panel.Get();
}

// Panel() uses the enum's numeric value as an index into this array, so a new panel needs the same
// position in both, and a higher kTutorialPanelCount. The entries point at members and are valid
// only as long as this component.
std::array<const Handle<SceneObject>*, kTutorialPanelCount> TutorialFadePanel::Panels() const {
    // In the order of `TutorialPanel`.
    return {&_welcomePanel,
            &_joystickPanel,
            &_eatPanel,
            &_finishPanel,
            &_massPanel,
            &_virusSplitPanel,
            &_virusSplitWindowSwitch,
            &_virusSplitWindowEat,
            &_playerSplitPanel,
            &_playerSplitWindowSwitch};
}

SceneObject* TutorialFadePanel::Panel(TutorialPanel panel) const {
    const auto index = static_cast<std::size_t>(panel);
    // A value of 10 or more, which a cast could produce, gives null instead of reading past the
    // array.
    return index < kTutorialPanelCount ? Panels()[index]->Get() : nullptr;
}

void TutorialFadePanel::Awake() {
    Services::Get<PanelSlot>().Panel = this;
    if (RectTransform* rect = RectTransform::Of(Owner())) rect->SetAnchoredPosition({0.0f, 0.0f});
    const std::pair<const Handle<Button>*, void (TutorialFadePanel::*)()> buttons[] = {
        {&_welcomeNextButton, &TutorialFadePanel::OnWelcomeNextButton},
        {&_skipButton, &TutorialFadePanel::OnTutorialSkipButton},
        {&_eatStartButton, &TutorialFadePanel::OnEatStartButton},
        {&_massOkButton, &TutorialFadePanel::OnMassPanelOKButton},
        {&_splitVirusOkButton, &TutorialFadePanel::OnSplitVirusPanelOKButton},
        {&_splitPlayerOkButton, &TutorialFadePanel::OnSplitPlayerPanelOKButton},
        {&_playButtonButton, &TutorialFadePanel::PlayButtonClick},
    };
    for (const auto& [button, entry] : buttons) {
        // Buttons that are not assigned are skipped. The callback captures this, so the returned
        // handle is kept for OnDestroy to end the subscription.
        if (*button) _buttonClicks.push_back((*button)->Clicked.Subscribe([this, entry] { (this->*entry)(); }));
    }
    Owner().SetActive(false);
    HideAllPanels();
}

void TutorialFadePanel::OnDestroy() {
    // Ends the subscriptions before the component goes; a later click would otherwise call into a
    // destroyed object.
    for (DisposableHandle& click : _buttonClicks) click.Dispose();
    _buttonClicks.clear();
}

void TutorialFadePanel::Show() {
    if (TutorialFadePanel* panel = Instance()) panel->Owner().SetActive(true);
}

void TutorialFadePanel::Hide() {
    if (TutorialFadePanel* panel = Instance()) panel->Owner().SetActive(false);
}

void TutorialFadePanel::HideAllPanels() {
    for (const Handle<SceneObject>* panel : Panels()) {
        if (*panel) (*panel)->SetActive(false);
    }
}

void TutorialFadePanel::ShowPanel(TutorialPanel which) {
    TutorialFadePanel* panel = Instance();
    if (!panel) return;
    // Hiding everything first means callers can go from one panel to the next without hiding the
    // old one themselves.
    panel->HideAllPanels();
    // If the chosen panel is not assigned, the darkened screen still comes up, without
    // instructions.
    if (SceneObject* shown = panel->Panel(which)) shown->SetActive(true);
    Show();
}

void TutorialFadePanel::ShowEmpty() {
    TutorialFadePanel* panel = Instance();
    if (!panel) return;
    panel->HideAllPanels();
    Show();
}

void TutorialFadePanel::InitPlayButton() {
    if (_playButton) Tools::SceneObjectExtensions::OverlayOn(*_playButton, PlayButtonSortingOrder);
}

void TutorialFadePanel::DeinitPlayButton() {
    if (_playButton) Tools::SceneObjectExtensions::OverlayOff(*_playButton);
}

void TutorialFadePanel::OnPointerClick(PointerEventData& /*data*/) {
    ClickHandler.Raise();
}

}  // namespace Mitosa::Tutorial
