#include "screens/dialogs/ui_confirmation.h"

#include <utility>

namespace Mitosa::UI {

void UIConfirmationController::OnModelSet() {
    Model->Ok.Subscribe([this] { Ok(); }).AddTo(Disposables);
    Model->Cancel.Subscribe([this] { Cancel(); }).AddTo(Disposables);
    Model->Close.Subscribe([this] { Cancel(); }).AddTo(Disposables);
}

Task<> UIConfirmationController::OnActivate() {
    // The caller stores its request before it opens the popup.
    Show(_context->Data);
    return CompletedTask();
}

void UIConfirmationController::Show(const UIConfirmationRequest& request) {
    _callback = request.Callback;
    Model->MessageText.SetValue(request.Message);
    Model->TitleText.SetValue(request.Title);
    Model->CancelEnabled.SetValue(request.CancelEnabled);
    Model->OkEnabled.SetValue(request.OkEnabled);
}

void UIConfirmationController::Answer(ConfirmationResultEnum result) {
    if (State() != UIStateEnum::Opened || !_callback) return;
    // Taken out first: the callback closes the popup, and may store the next request.
    auto callback = std::exchange(_callback, nullptr);
    callback(result);
}

}  // namespace Mitosa::UI
