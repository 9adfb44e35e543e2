#include "screens/battle/ui_battle.h"

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "foundation/rx/timers.h"
#include "model/states.h"
#include "net/manager/network_manager_api.h"
#include "protocol/packets/out/room_requests.h"
#include "ui/localization/localization_keys.h"

namespace Mitosa::UI {

using Core::StateSwitchFlagsEnum;
using Model::ConfirmationResultEnum;

void UIBattleController::OnModelSet() {
    Model->Menu.Subscribe([this] { Spectate(); }).AddTo(Disposables);
    // The own player gone, or another come in its place: the leave has been answered.
    _room->Player.Subscribe([this](const std::shared_ptr<Model::Player>&) { _leaveAnswer.Set({}); }).AddTo(Disposables);
}

void UIBattleController::Spectate() {
    if (State() != UIStateEnum::Opened) return;
    _confirmation->Data = Model::UIConfirmationRequest::OkCancel(
        Localization::LocalizationKeys::UI::Popup_LeaveBattle_title().Localized(),
        [this](ConfirmationResultEnum result) { Answered(result); });
    _states->Set<App::ExitBattleConfirmationState>(StateSwitchFlagsEnum::Additive);
}

void UIBattleController::Answered(ConfirmationResultEnum result) {
    if (result != ConfirmationResultEnum::Ok) {
        _states->Back(StateSwitchFlagsEnum::Simultaneous);
        return;
    }
    if (_room->IsPlaying()) {
        // The server turns the player out of play; the board, seeing the own player go, returns to the menu.
        _states->Back(StateSwitchFlagsEnum::Simultaneous);
        if (auto* network = Services::Find<Net::INetworkManager>()) network->SendPacket(Net::RequestSpectate());
        // Asking again does not put the deadline off.
        if (!_leaveAnswer.Get()) {
            _leaveAnswer.Set(Rx::Timer(kLeaveAnswerSeconds, TimeKind::Unscaled).Subscribe([this] { CheckLeft(); }));
        }
        return;
    }
    _states->Reset<App::MainMenuState>(StateSwitchFlagsEnum::Simultaneous);
}

void UIBattleController::CheckLeft() {
    _leaveAnswer.Set({});
    if (!_room->IsPlaying()) return;
    Log::Warning("The server did not take the player out of play within {} s: reconnecting", kLeaveAnswerSeconds);
    if (auto* network = Services::Find<Net::INetworkManager>()) network->Disconnect();
}

}  // namespace Mitosa::UI
