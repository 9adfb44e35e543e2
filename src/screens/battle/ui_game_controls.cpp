/*
 * Binds stored settings and the input model to the controls' properties, and hands the stick its
 * pointer. The settings arrive asynchronously, so the model keeps its defaults and `_controls`
 * stays null until `BindSettings` resumes; activation may come before that.
 */
#include "screens/battle/ui_game_controls.h"

#include "engine/render/camera.h"
#include "storage/game_controls_storage.h"

namespace Mitosa::UI {

using Mode = Model::InputModel::MultiActionModeEnum;

void UIGameControlsController::OnModelSet() {
    _binding = BindSettings();
}

Task<> UIGameControlsController::BindSettings() {
    _controls = co_await _storage->GetAsync<Storage::GameControlsStorage>();
    _controls->ControlsV2.Subscribe([this](bool two) { Model->IsTwoButtonsLayout.SetValue(two); }).AddTo(Disposables);
    _controls->SwapControls.Subscribe([this](bool swapped) { Model->IsLeftSideJoystick.SetValue(!swapped); })
        .AddTo(Disposables);
    Model->MultiButtonPressed
        .Subscribe([this] {
            _input->MultiActionMode = _input->MultiActionMode.Value() == Mode::Split ? Mode::Shoot : Mode::Split;
        })
        .AddTo(Disposables);
    // The picture follows the mode itself rather than the button, so a change made elsewhere in
    // `_input` shows too.
    _input->MultiActionMode
        .Subscribe([this](Mode mode) { Model->MultiButtonSprite.SetValue(mode == Mode::Split ? 0 : 1); })
        .AddTo(Disposables);
}

Task<> UIGameControlsController::OnActivate() {
    HandJoystick(_pointer.Get());
    return CompletedTask();
}

void UIGameControlsController::OnAfterDeactivate() {
    // A null input takes the pointer from the stick while the screen is closed.
    HandJoystick(nullptr);
}

void UIGameControlsController::HandJoystick(Model::IPointerInput* input) {
    Camera* camera = _cameras->UICamera ? _cameras->UICamera->GetComponent<Camera>() : nullptr;
    // Without loaded settings the stick is handed over as not floating.
    const bool floating = _controls && _controls->FloatingJoystick.Value();
    Model->Joystick.SetValue(JoystickData{.Input = input, .UICamera = camera, .IsFloating = floating});
}

}  // namespace Mitosa::UI
