/*
 * Declares, for the connected menu and the screens reached from it, what each state switches on
 * and off. A state's two lists are meant to be read as a pair: what the second leaves out stays on
 * after the state is left. Screens shared between states, such as the button bar, level bar and
 * leaderboard, are named in the lists of each state that needs them, since no state relies on
 * another to open them.
 */
#include "app/states/menu_states.h"

#include "app/main_menu_node.h"
#include "app/states/screen_controllers.h"
#include "battle/camera/spectator_node.h"

namespace Mitosa::App {

using namespace UI;

void MainMenuState::OnBeforeActivate() {
    // Runs before the activation list, so the header is already in its menu form when that list
    // opens it; a header that is not found is skipped.
    if (auto* header = GetUI<UIWalletHeaderController>()) header->Configure(false);
}

void MainMenuState::BuildActivationSchema() {
    ActivateNode<MainMenuNode>(true);
    ActivateUI<UIMainMenuButtonsController>(true);
    ActivateUI<UIPingFpsController>(true);
    ActivateUI<UIMainMenuLevelController>(true);
    ActivateUI<UIMainMenuController>(true);
    ActivateUI<UIWalletHeaderController>(true);
}

// The ping overlay is missing from this list on purpose: adding it would close the overlay on
// leaving the menu.
void MainMenuState::BuildDeactivationSchema() {
    ActivateNode<MainMenuNode>(false);
    ActivateUI<UIMainMenuController>(false);
    ActivateUI<UIMainMenuLevelController>(false);
    ActivateUI<UIMainMenuButtonsController>(false);
    ActivateUI<UIWalletHeaderController>(false);
}

void ShopState::BuildActivationSchema() {
    ActivateUI<UIMainMenuButtonsController>(true);
    ActivateUI<UIMainMenuLevelController>(true);
    ActivateUI<UIShopController>(true);
    ActivateUI<UIWalletHeaderController>(true);
}

void ShopState::BuildDeactivationSchema() {
    ActivateUI<UIMainMenuButtonsController>(false);
    ActivateUI<UIMainMenuLevelController>(false);
    ActivateUI<UIShopController>(false);
    ActivateUI<UIWalletHeaderController>(false);
}

// Unlike the shop, this state does not name the coin header, which the main menu's deactivation
// list closes.
void SettingsState::BuildActivationSchema() {
    ActivateUI<UIMainMenuButtonsController>(true);
    ActivateUI<UIMainMenuLevelController>(true);
    ActivateUI<UISettingsController>(true);
}

void SettingsState::BuildDeactivationSchema() {
    ActivateUI<UIMainMenuButtonsController>(false);
    ActivateUI<UIMainMenuLevelController>(false);
    ActivateUI<UISettingsController>(false);
}

void FriendsState::BuildActivationSchema() {
    ActivateUI<UIMainMenuButtonsController>(true);
    ActivateUI<UIMainMenuLevelController>(true);
    ActivateUI<UIFriendsController>(true);
}

void FriendsState::BuildDeactivationSchema() {
    ActivateUI<UIMainMenuButtonsController>(false);
    ActivateUI<UIMainMenuLevelController>(false);
    ActivateUI<UIFriendsController>(false);
}

// No button bar or level bar is requested here, so the clan screen does not depend on them.
void ClanState::BuildActivationSchema() {
    ActivateUI<UIClanController>(true);
}

void ClanState::BuildDeactivationSchema() {
    ActivateUI<UIClanController>(false);
}

void SpectateState::BuildActivationSchema() {
    ActivateUI<UISpectatorController>(true);
    ActivateUI<UILeaderboardController>(true);
    ActivateNode<Battle::SpectatorNode>(true);
}

// The leaderboard is also a battle screen; closing it here leaves the battle's own list to open it
// again.
void SpectateState::BuildDeactivationSchema() {
    ActivateUI<UISpectatorController>(false);
    ActivateUI<UILeaderboardController>(false);
    ActivateNode<Battle::SpectatorNode>(false);
}

void ChatState::BuildActivationSchema() {
    ActivateUI<UIChatController>(true);
    // The spectator node is requested even though no spectator screen is, because the deactivation
    // list of spectating switches that node off.
    ActivateNode<Battle::SpectatorNode>(true);
}

void ChatState::BuildDeactivationSchema() {
    ActivateUI<UIChatController>(false);
    ActivateNode<Battle::SpectatorNode>(false);
}

}  // namespace Mitosa::App
