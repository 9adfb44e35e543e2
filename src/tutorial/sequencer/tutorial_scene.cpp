/*
 * Gives the tutorial scenes their common tools: lifting controls above the overlay, timed steps,
 * skipping, and the geometry for judging taps. The joystick and split button are held in one
 * service shared by all scenes, so a control lifted by one scene can be lowered by another. Steps
 * queued with After run as routines of the scene, which lets Skip cancel them.
 */
#include "tutorial/sequencer/tutorial_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/base/services.h"
#include "engine/base/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/util/scene_object_extensions.h"
#include "model/app/app_access.h"
#include "storage/settings_storage.h"
#include "tutorial/overlays/tutorial_fade_panel.h"
#include "tutorial/overlays/tutorial_finger.h"

namespace Mitosa::Tutorial {

namespace {

struct ControlSlots {
    Handle<SceneObject> Joystick;
    Handle<SceneObject> SplitButton;
};

void Lift(SceneObject* object) {
    if (object) Tools::SceneObjectExtensions::OverlayOn(*object, GameBoardTutorial::TopSortingOrder);
}

void Lower(SceneObject* object) {
    if (object) Tools::SceneObjectExtensions::OverlayOff(*object);
}

void MarkTutorialCompleted() {
    if (Storage::SettingsStorage* prefs = Model::AppAccess::Prefs()) prefs->TutorialCompleted.SetValue(true);
}

// Both parameters are taken by value, so the coroutine keeps its own copy of the step across the
// wait; a reference could dangle by then.
Task<> RunAfter(double seconds, std::function<void()> step) {
    co_await Delay(seconds);
    step();
}

}  // namespace

SceneObject* ITutorialScene::JoystickObject() {
    return Services::Get<ControlSlots>().Joystick.Get();
}

SceneObject* ITutorialScene::SplitButtonObject() {
    return Services::Get<ControlSlots>().SplitButton.Get();
}

void ITutorialScene::SetControlObjects(SceneObject* joystick, SceneObject* splitButton) {
    ControlSlots& slots = Services::Get<ControlSlots>();
    slots.Joystick = joystick;
    slots.SplitButton = splitButton;
}

void ITutorialScene::JoystickFront() {
    Lift(JoystickObject());
}

void ITutorialScene::JoystickReset() {
    Lower(JoystickObject());
}

void ITutorialScene::SplitButtonFront() {
    Lift(SplitButtonObject());
}

void ITutorialScene::SplitButtonReset() {
    Lower(SplitButtonObject());
}

void ITutorialScene::RestoreControls() {
    JoystickReset();
    SplitButtonReset();
}

GameBoardTutorial* ITutorialScene::Board() const {
    // The scene's own board wins over the global one. The result can be null, so callers test it.
    return _gameBoardTutorial ? _gameBoardTutorial.Get() : GameBoardTutorial::Instance();
}

TutorialFadePanel* ITutorialScene::Panel() {
    return TutorialFadePanel::Instance();
}

SceneObject* ITutorialScene::FindTagged(std::string_view tag) {
    return World::Current().FindWithTag(tag);
}

void ITutorialScene::After(double seconds, std::function<void()> step) {
    StartRoutine(RunAfter(seconds, std::move(step)));
}

void ITutorialScene::Skip() {
    // Stopped first, so no waiting step can raise a control or report a finish after the clean-up
    // below.
    StopAllRoutines();
    TutorialFadePanel::Hide();
    if (TutorialFinger* finger = TutorialFinger::Instance()) {
        finger->Hide();
        finger->SetSortingOrder(0);
    }
    SplitButtonReset();
    RestoreControls();
    if (GameBoardTutorial* board = Board()) {
        board->EnableMoving = true;
        board->EnableHandleCameraByActor = true;
        board->EnableTouchManagerDoubleClick = true;
        // Subscribed before StopTutorial, so the handler is in place when the board stops. Without
        // a board the completion is recorded directly.
        board->TutorialStopHandler.Subscribe([] { MarkTutorialCompleted(); });
        board->StopTutorial();
    } else {
        MarkTutorialCompleted();
    }
    Owner().SetActive(false);
}

Vector2 DirectionTo(Vector2 from, Vector2 to) {
    const Vector2 towards = to - from;
    const float distance = glm::length(towards);
    // From (0, 0) to (3, 4) gives (0.6, 0.8); points that nearly coincide give zero instead of a
    // division by almost nothing.
    return distance > 1e-5f ? towards / distance : Vector2(0.0f);
}

float AngleBetween(Vector2 a, Vector2 b) {
    const float lengths = glm::length(a) * glm::length(b);
    // Written as a negation so that NaN lengths also end here.
    if (!(lengths > 1e-15f)) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp. The
    // result is unsigned, from 0 to 180: (1, 0) and (0, 2) give 90.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

}  // namespace Mitosa::Tutorial
