// The touch controls of the battle: the stick and the action buttons, laid out as the stored settings say.
#pragma once

#include "binding/command_property.h"
#include "binding/properties.h"
#include "engine/base/task.h"
#include "model/facades/pointer_input.h"
#include "model/room/camera_models.h"
#include "model/room/input_model.h"
#include "storage/local_storage.h"
#include "ui/manager/ui_base_controller.h"
#include "ui/widgets/joystick_binding.h"

namespace Mitosa::Storage {
class GameControlsStorage;
}

namespace Mitosa::UI {

class UIGameControlsModel final : public UIBaseCanvasModel {
public:
    JoystickProperty Joystick;
    Binding::BoolProperty IsLeftSideJoystick{false};
    /// Separate split and feed buttons instead of one action button and its switch.
    Binding::BoolProperty IsTwoButtonsLayout{false};
    /// The one action button's picture: 0 split, 1 feed.
    Binding::IntProperty MultiButtonSprite{0};
    Binding::CommandProperty<> MultiButtonPressed;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIGameControlsModel, (UIBaseCanvasModel),
                   (Joystick, IsLeftSideJoystick, IsTwoButtonsLayout, MultiButtonSprite, MultiButtonPressed), (), ())
};

/// The layout follows the settings for the whole run; the stick follows the pointer only while the screen is
/// open, and takes a change to floating at the next opening. The switch of the one-button layout toggles the
/// action between splitting and feeding. The buttons themselves press the virtual gamepad from the template.
class UIGameControlsController final : public UIBaseController<UIGameControlsModel> {
protected:
    void OnModelSet() override;
    Task<> OnActivate() override;
    void OnAfterDeactivate() override;

private:
    Task<> BindSettings();
    void HandJoystick(Model::IPointerInput* input);

    Injected<Model::CameraModel> _cameras;
    Injected<Model::IPointerInput> _pointer;
    Injected<Model::InputModel> _input;
    Injected<Storage::ILocalStorage> _storage;
    Storage::GameControlsStorage* _controls = nullptr;
    Task<> _binding;

    REFLECT_INJECTABLE(UIGameControlsController, (UIBaseController<UIGameControlsModel>), (), (),
                       (_cameras, _pointer, _input, _storage))
};

}  // namespace Mitosa::UI
