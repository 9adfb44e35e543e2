/*
 * Fills the popup from one stored request and turns a tap into a call of that request's callback.
 * OnActivate passes the context's request to SetData, which rebuilds the buttons; the taps reach
 * Warn, BanChat or BanNick through the handlers wired in OnModelSet. These three share one path:
 * TakeRequest moves the request into a local, the popup goes back, and only then does the callback
 * run.
 */
#include "screens/chat/ui_chat_moderation.h"

#include <utility>

namespace Mitosa::UI {
namespace {

bool Has(Model::PermissionsEnum set, Model::PermissionsEnum bit) {
    // True on any shared bit, so a value made of several bits would match on just one of them.
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(bit)) != 0;
}

}  // namespace

void UIChatModerationController::OnModelSet() {
    Model->Close.Subscribe([this] { _states->Back(Core::StateSwitchFlagsEnum::None); }).AddTo(Disposables);
    Model->WarnButton.Subscribe([this] { Warn(); }).AddTo(Disposables);
    // The rows are reached through their lists, so that nothing holds a row but its list.
    Model->BanChatButtons.OnClick = [this](UIChatModerationModel::ButtonElement& button) { BanChat(button.Seconds); };
    Model->BanNickButtons.OnClick = [this](UIChatModerationModel::ButtonElement& button) { BanNick(button.Seconds); };
}

Task<> UIChatModerationController::OnActivate() {
    // The chat stores its request before it opens the popup.
    SetData(_context->Data);
    return CompletedTask();
}

void UIChatModerationController::SetData(const Data& data) {
    _data = data;
    // Arms the popup for the new request; the flag starts as true, so nothing can be answered
    // before the first SetData.
    _answered = false;
    Model->PlayerName.SetValue(data.PlayerName);
    // Both lists are emptied first because fill only appends. Without the matching permission a
    // list simply stays empty.
    Model->BanChatButtons.Clear();
    Model->BanNickButtons.Clear();
    Model->WarnButtonActive.SetValue(Has(data.Permissions, Model::PermissionsEnum::WarnBanChat));
    const auto fill = [](Binding::ListProperty<UIChatModerationModel::ButtonElement>& list, const auto& lengths) {
        for (const BanLength& length : lengths) {
            const auto button = list.Add();
            button->Seconds = length.Seconds;
            button->Text.SetValue(std::string(length.Text));
            // The row's button raises its own command; the list hands the click to the controller.
            button->Click.Subscribe([weak = std::weak_ptr(button)] {
                // The handler lives inside the row's own Click, so a strong pointer here would
                // make the row keep itself alive.
                if (const auto pinned = weak.lock()) pinned->ClickFromUI();
            });
        }
    };
    if (Has(data.Permissions, Model::PermissionsEnum::BanChat)) fill(Model->BanChatButtons, kChatBans);
    if (Has(data.Permissions, Model::PermissionsEnum::BanNickname)) fill(Model->BanNickButtons, kNickBans);
}

bool UIChatModerationController::TakeRequest(Data& taken) {
    if (State() != UIStateEnum::Opened || _answered) return false;
    _answered = true;
    // Leaves an empty request behind, so the callbacks it held are not kept here after use.
    taken = std::exchange(_data, Data{});
    return true;
}

void UIChatModerationController::Warn() {
    Data taken;
    if (!TakeRequest(taken)) return;
    _states->Back(Core::StateSwitchFlagsEnum::None);
    // A warning uses the same callback as a chat ban, with the flag true and a length of 0.
    if (taken.BanChat) taken.BanChat(true, 0);
}

void UIChatModerationController::BanChat(std::int32_t seconds) {
    Data taken;
    if (!TakeRequest(taken)) return;
    _states->Back(Core::StateSwitchFlagsEnum::None);
    if (taken.BanChat) taken.BanChat(false, seconds);
}

void UIChatModerationController::BanNick(std::int32_t seconds) {
    Data taken;
    if (!TakeRequest(taken)) return;
    _states->Back(Core::StateSwitchFlagsEnum::None);
    if (taken.BanNick) taken.BanNick(seconds);
}

}  // namespace Mitosa::UI
