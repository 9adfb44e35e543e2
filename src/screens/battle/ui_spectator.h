// The overlay while watching a battle: back to the menu, or to the chat.
#pragma once

#include "binding/command_property.h"
#include "core/gamestate/game_state_model.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UISpectatorModel final : public UIBaseCanvasModel {
public:
    Binding::CommandProperty<> Menu;
    Binding::CommandProperty<> Chat;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UISpectatorModel, (UIBaseCanvasModel), (Menu, Chat), (), ())
};

/// Each press asks for its state once; the chat keeps the watching going behind it.
class UISpectatorController final : public UIBaseController<UISpectatorModel> {
public:
    void ExitToMenu();
    void OpenChat();

protected:
    void OnModelSet() override;

private:
    Injected<Core::IGameStateModel> _states;

    REFLECT_INJECTABLE(UISpectatorController, (UIBaseController<UISpectatorModel>), (), (), (_states))
};

}  // namespace Mitosa::UI
