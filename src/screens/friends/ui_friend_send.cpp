/*
 * Each activation copies the request held in the shared context into the popup's properties. A
 * confirm or a close then becomes a single answer through the context's callback, followed by a
 * step back.
 */
#include "screens/friends/ui_friend_send.h"

#include <utility>

#include "foundation/util/color_utils.h"

namespace Mitosa::UI {

void UIFriendSendController::OnModelSet() {
    Model->Confirm.Subscribe([this] { ConfirmRequest(); }).AddTo(Disposables);
    Model->Close.Subscribe([this] { Cancel(); }).AddTo(Disposables);
}

Task<> UIFriendSendController::OnActivate() {
    // The caller stores its request before it pushes the popup's state.
    const Data& data = _context->Data;
    Model->ID = data.UserId;
    Model->Level.SetValue(data.Level);
    Model->LevelColor.SetValue(Tools::ColorUtils::GetPlayerLevelColor(data.Level));
    Model->Name.SetValue(data.Name);
    Model->ClanTag.SetValue(data.ClanTag);
    // Cleared so that a tag typed for the previous player is not offered for this one.
    Model->Tag.SetValue(std::string());
    return CompletedTask();
}

void UIFriendSendController::Answer(bool send) {
    if (State() != UIStateEnum::Opened || !_context->Callback) return;
    ResponseData response{.UserId = Model->ID, .Result = send ? 1 : 0, .Tag = std::string()};
    if (send) response.Tag = Model->Tag.Value().value_or(std::string());
    // Taken out first: the callback may store the next request.
    auto callback = std::exchange(_context->Callback, nullptr);
    // The request is answered before the step back, while the popup's state is still the current
    // one.
    callback(std::move(response));
    _states->Back(Core::StateSwitchFlagsEnum::None);
}

}  // namespace Mitosa::UI
