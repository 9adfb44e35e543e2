/*
 * Copies the stored merge request into the popup each time it opens, and turns its four controls
 * into one answer, passed to the callback in the shared context before the popup steps back.
 */
#include "screens/settings/ui_merge_account.h"

#include "core/gamestate/state_switch_flags.h"

namespace Mitosa::UI {

using Model::MergeConfirmationResultEnum;

void UIMergeAccountConfirmationController::OnModelSet() {
    Model->AcceptLocal.Subscribe([this] { Answer(MergeConfirmationResultEnum::AcceptLocal); }).AddTo(Disposables);
    Model->AcceptRemote.Subscribe([this] { Answer(MergeConfirmationResultEnum::AcceptRemote); }).AddTo(Disposables);
    Model->Cancel.Subscribe([this] { Answer(MergeConfirmationResultEnum::Cancel); }).AddTo(Disposables);
    Model->Close.Subscribe([this] { Answer(MergeConfirmationResultEnum::Cancel); }).AddTo(Disposables);
}

Task<> UIMergeAccountConfirmationController::OnActivate() {
    // The settings store the request before they open the popup.
    const Request& request = _context->Request;
    Model->AcceptLocalEnabled.SetValue(request.AcceptLocalEnabled);
    Model->AcceptRemoteText.SetValue(request.AcceptRemoteText);
    Model->AcceptLocalText.SetValue(request.AcceptLocalText);
    // Re-arms the popup, since `Answer` left this true last time.
    _answered = false;
    return CompletedTask();
}

void UIMergeAccountConfirmationController::Answer(MergeConfirmationResultEnum result) {
    if (State() != UIStateEnum::Opened || _answered) return;
    // Returns before `_answered` is set, so a press on the disabled choice leaves the others
    // usable.
    if (result == MergeConfirmationResultEnum::AcceptLocal && !Model->AcceptLocalEnabled.Value()) return;
    // Set before the callback runs, so a nested call to `Answer` returns at once.
    _answered = true;
    // A copy: the callback stays in the context, and may replace it with the next request's.
    if (auto callback = _context->Callback) callback(result);
    _states->Back(Core::StateSwitchFlagsEnum::Simultaneous);
}

}  // namespace Mitosa::UI
