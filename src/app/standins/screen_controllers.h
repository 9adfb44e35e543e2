// The screens the game states switch, by their controller classes. The states only name them, so a declaration
// is all they need; a screen's own header takes the place of its line here when the screen is built.
#pragma once

#include "screens/dialogs/ui_confirmation.h"
#include "screens/dialogs/ui_screen_block.h"
#include "screens/menu/ui_main_menu.h"
#include "screens/menu/ui_main_menu_buttons.h"
#include "screens/menu/ui_main_menu_level.h"
#include "screens/shop/ui_wallet_header.h"

namespace Mitosa::UI {

class UIGodVoiceController;
class UIPingFpsController;
class UIBattleMarkersController;
class UIGameControlsController;
class UIEmoticonsController;
class UIBattleController;
class UILeaderboardController;
class UISpectatorController;
class UIChatController;
class UIShopController;
class UISettingsController;
class UIFriendsController;
class UIClanController;
class UIFriendSendController;
class UIChatModerationController;
class UIMergeAccountConfirmationController;

}  // namespace Mitosa::UI
