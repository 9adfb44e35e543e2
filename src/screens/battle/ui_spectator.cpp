/*
 * Ties the overlay's two commands to the state model: Menu calls Reset with MainMenuState, and
 * Chat calls Set with ChatState.
 */
#include "screens/battle/ui_spectator.h"

#include "model/states.h"

namespace Mitosa::UI {

void UISpectatorController::OnModelSet() {
    Model->Menu.Subscribe([this] { ExitToMenu(); }).AddTo(Disposables);
    Model->Chat.Subscribe([this] { OpenChat(); }).AddTo(Disposables);
}

void UISpectatorController::ExitToMenu() {
    _states->Reset<App::MainMenuState>();
}

void UISpectatorController::OpenChat() {
    _states->Set<App::ChatState>();
}

}  // namespace Mitosa::UI
