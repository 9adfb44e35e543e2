/*
 * Plays the tutorial as a list of scenes driven by two indices. Start fills the list and requests
 * the first scene; Update notices that the requested index differs from the current one and starts
 * that scene. Tutorial and TutorialLoader enter themselves in one shared service slot in Awake, so
 * their Instance functions find them only after that.
 */
#include "tutorial/sequencer/tutorial.h"

#include "engine/base/services.h"
#include "engine/scene/scene_object.h"
#include "model/app/app_access.h"
#include "storage/settings_storage.h"
#include "tutorial/overlays/tutorial_fade_panel.h"

namespace Mitosa::Tutorial {

namespace {

struct TutorialSlots {
    Handle<Tutorial> Sequencer;
    Handle<TutorialLoader> Loader;
};

}  // namespace

bool IsTutorialCompleted() {
    const Storage::SettingsStorage* prefs = Model::AppAccess::Prefs();
    return !prefs || prefs->TutorialCompleted.Value();
}

Tutorial* Tutorial::Instance() {
    return Services::Get<TutorialSlots>().Sequencer.Get();
}

void Tutorial::Awake() {
    Services::Get<TutorialSlots>().Sequencer = this;
}

void Tutorial::Start() {
    if (IsTutorialCompleted()) {
        Owner().SetActive(false);
        return;
    }
    // The current index is still -1, so this difference makes the first Update start scene 0. When
    // the tutorial was completed, both stay at -1 and Update does nothing.
    _nextSceneIndex = 0;
    _scenes.clear();
    _scenes.reserve(kFinalSceneId);
    _scenes.emplace_back(_welcomeScene);
    _scenes.emplace_back(_joystickMoveScene);
    _scenes.emplace_back(_eatScene);
    _scenes.emplace_back(_massScene);
    _scenes.emplace_back(_splitVirusScene);
    _scenes.emplace_back(_splitPlayerScene);
    _scenes.emplace_back(_finishScene);
    _tutorialAnalytics = std::make_unique<TutorialAnalytics>();
    _tutorialAnalytics->PrepareAnalytics(kFinalSceneId);
    Storage::SettingsStorage* prefs = Model::AppAccess::Prefs();
    if (prefs && prefs->TutorialFirstTime.Value()) {
        const TutorialFadePanel* panel = TutorialFadePanel::Instance();
        if (SceneObject* skip = panel ? panel->TutorialSkipButton() : nullptr) skip->SetActive(false);
    }
    SceneFinishHandler.Subscribe([] {
        // The settings are fetched again when the event is raised, so no pointer from Start has to
        // stay valid.
        if (Storage::SettingsStorage* settings = Model::AppAccess::Prefs()) settings->TutorialFirstTime.SetValue(false);
    });
}

void Tutorial::Update() {
    if (_nextSceneIndex == _curSceneIndex) return;
    // Recorded before the scene starts, so each change of index starts a scene once and not in
    // every frame.
    _curSceneIndex = _nextSceneIndex;
    if (_curSceneIndex < 0 || _curSceneIndex >= static_cast<int>(_scenes.size())) return;
    // A scene missing from the template is passed over without starting.
    if (const Handle<ITutorialScene>& scene = _scenes[static_cast<std::size_t>(_curSceneIndex)]) scene->StartScene();
    SceneStartHandler.Raise();
}

TutorialLoader* TutorialLoader::Instance() {
    return Services::Get<TutorialSlots>().Loader.Get();
}

void TutorialLoader::Awake() {
    Services::Get<TutorialSlots>().Loader = this;
}

void TutorialLoader::Start() {
    if (IsTutorialCompleted() && _tutorial) _tutorial->StopTutorial();
}

}  // namespace Mitosa::Tutorial
