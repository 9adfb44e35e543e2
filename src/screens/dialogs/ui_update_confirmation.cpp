/*
 * Holds the caller's callback from opening until one of three buttons answers it with a yes or no.
 */
#include "screens/dialogs/ui_update_confirmation.h"

#include <utility>

namespace Mitosa::UI {

void UIUpdateConfirmationController::Open(std::function<void(bool)> callback) {
    _callback = std::move(callback);
    ActivateUI(true);
}

void UIUpdateConfirmationController::OnModelSet() {
    Model->Confirm.Subscribe([this] { Answer(true); }).AddTo(Disposables);
    Model->RemindLater.Subscribe([this] { Answer(false); }).AddTo(Disposables);
    Model->Close.Subscribe([this] { Answer(false); }).AddTo(Disposables);
}

void UIUpdateConfirmationController::Answer(bool update) {
    if (State() != UIStateEnum::Opened || !_callback) return;
    // Emptied before the call, so that a callback which opens the popup again does not have its
    // new callback wiped.
    auto callback = std::exchange(_callback, nullptr);
    callback(update);
}

}  // namespace Mitosa::UI
