#include "screens/friends/ui_friend_receive.h"

#include <utility>

#include "foundation/rx/timers.h"
#include "foundation/util/color_utils.h"
#include "model/skins/player_name_utils.h"

namespace Mitosa::UI {

void UIFriendReceiveController::OnModelSet() {
    Model->Accept
        .Subscribe([this] {
            if (State() == UIStateEnum::Opened) Confirm();
        })
        .AddTo(Disposables);
    Model->Close
        .Subscribe([this] {
            if (State() == UIStateEnum::Opened) Decline();
        })
        .AddTo(Disposables);
}

void UIFriendReceiveController::TryOpen(Data data) {
    if (State() != UIStateEnum::Closed) {
        // Taken out first: the caller may try again from inside its callback.
        auto busy = std::move(data.Callback);
        if (busy) busy(ResultEnum::Busy);
        return;
    }
    Model->IsClan.SetValue(data.Type == RequestTypeEnum::Clan);
    Model->Level.SetValue(data.Level);
    Model->LevelColor.SetValue(Tools::ColorUtils::GetPlayerLevelColor(data.Level));
    Model->Name.SetValue(Model::PlayerNameUtils::GetRequestName(data.ClanTag, data.Name));
    _callback = std::move(data.Callback);
    ActivateUI(true);
}

void UIFriendReceiveController::OnAfterActivate() {
    Rx::Timer(kAutoDeclineSeconds, TimeKind::Unscaled)
        .Subscribe([this](std::int64_t) { Decline(); })
        .AddTo(DeactivateDisposables);
}

void UIFriendReceiveController::Answer(ResultEnum result) {
    // A request that came without a callback closes all the same, so that the popup is never left up.
    if (!_callback && State() != UIStateEnum::Opened) return;
    ActivateUI(false);
    // Taken out first: the callback may bring the next request, which stores a callback of its own.
    auto callback = std::exchange(_callback, nullptr);
    if (callback) callback(result);
}

}  // namespace Mitosa::UI
