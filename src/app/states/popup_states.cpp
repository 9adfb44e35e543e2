/*
 * Maps each popup state to the one screen it opens on activation and closes on deactivation. No
 * list touches the state underneath, so whatever was open there stays as it was.
 */
#include "app/states/popup_states.h"

#include "app/states/screen_controllers.h"

namespace Mitosa::App {

void CommonConfirmationState::BuildActivationSchema() {
    ActivateUI<UI::UIConfirmationController>(true);
}

void CommonConfirmationState::BuildDeactivationSchema() {
    ActivateUI<UI::UIConfirmationController>(false);
}

// This uses the same screen as the common confirmation but declares no context of its own, so the
// request has to be in the common confirmation's context before this state is pushed.
void DeleteFriendConfirmationState::BuildActivationSchema() {
    ActivateUI<UI::UIConfirmationController>(true);
}

void DeleteFriendConfirmationState::BuildDeactivationSchema() {
    ActivateUI<UI::UIConfirmationController>(false);
}

// The screen reads a friend-send context rather than the common one, so a request written to the
// latter does not reach it.
void FriendSendConfirmationState::BuildActivationSchema() {
    ActivateUI<UI::UIFriendSendController>(true);
}

void FriendSendConfirmationState::BuildDeactivationSchema() {
    ActivateUI<UI::UIFriendSendController>(false);
}

void ChatModerationState::BuildActivationSchema() {
    ActivateUI<UI::UIChatModerationController>(true);
}

void ChatModerationState::BuildDeactivationSchema() {
    ActivateUI<UI::UIChatModerationController>(false);
}

void MergeAccountConfirmationState::BuildActivationSchema() {
    ActivateUI<UI::UIMergeAccountConfirmationController>(true);
}

void MergeAccountConfirmationState::BuildDeactivationSchema() {
    ActivateUI<UI::UIMergeAccountConfirmationController>(false);
}

}  // namespace Mitosa::App
