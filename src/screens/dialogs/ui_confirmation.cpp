#include "screens/dialogs/ui_confirmation.h"

#include <utility>

namespace Mitosa::UI {

void UIConfirmationController::OnModelSet() {
    Model->Ok.Subscribe([this] { Ok(); }).AddTo(Disposables);
    Model->Cancel.Subscribe([this] { Cancel(); }).AddTo(Disposables);
    Model->Close.Subscribe([this] { Cancel(); }).AddTo(Disposables);
    // A request stored while the popup is open replaces the one shown, which is then never answered.
    _context->Data.AsObservable()
        .Subscribe([this](const UIConfirmationRequest& request) { Show(request); })
        .AddTo(Disposables);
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
