// The battle screen: its menu button asks before the player leaves the battle to watch it.
#pragma once

#include "binding/command_property.h"
#include "core/gamestate/game_state_model.h"
#include "foundation/rx/serial_disposable.h"
#include "model/popups/confirmation_request.h"
#include "model/room/room_model.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UIBattleModel final : public UIBaseCanvasModel {
public:
    Binding::CommandProperty<> Menu;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIBattleModel, (UIBaseCanvasModel), (Menu), (), ())
};

/// `Menu`, only while the screen is `Opened`, asks in the common confirmation whether to leave. OK turns a player
/// in play into a spectator on the server's word; a player the room no longer holds goes straight to the menu.
/// Anything else returns to the battle. A server that has not taken the player out of play `kLeaveAnswerSeconds`
/// after OK is out of step with the client (it has lost the player already, and the word of it was lost): the
/// connection is dropped, which takes the player to the menu and logs in afresh.
class UIBattleController final : public UIBaseController<UIBattleModel> {
public:
    static constexpr double kLeaveAnswerSeconds = 5.0;

    void Spectate();

protected:
    void OnModelSet() override;

private:
    void Answered(Model::ConfirmationResultEnum result);
    void CheckLeft();

    Injected<Core::IGameStateModel> _states;
    Injected<Model::RoomModel> _room;
    Injected<Model::ConfirmationContext> _confirmation;
    Rx::SerialDisposable _leaveAnswer;

    REFLECT_INJECTABLE(UIBattleController, (UIBaseController<UIBattleModel>), (), (), (_states, _room, _confirmation))
};

}  // namespace Mitosa::UI
