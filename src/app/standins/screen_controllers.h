// The screens the game states switch, by their controller classes. The states only name them, so a declaration
// is all they need; a screen's own header takes the place of its line here when the screen is built.
#pragma once

#include "screens/battle/ui_battle.h"
#include "screens/battle/ui_battle_markers.h"
#include "screens/battle/ui_emoticons.h"
#include "screens/battle/ui_game_controls.h"
#include "screens/battle/ui_god_voice.h"
#include "screens/battle/ui_leaderboard.h"
#include "screens/battle/ui_ping_fps.h"
#include "screens/battle/ui_spectator.h"
#include "screens/clan/ui_clan.h"
#include "screens/dialogs/ui_confirmation.h"
#include "screens/dialogs/ui_screen_block.h"
#include "screens/friends/ui_friend_receive.h"
#include "screens/friends/ui_friend_send.h"
#include "screens/friends/ui_friends.h"
#include "screens/menu/ui_main_menu.h"
#include "screens/menu/ui_main_menu_buttons.h"
#include "screens/menu/ui_main_menu_level.h"
#include "screens/settings/ui_merge_account.h"
#include "screens/settings/ui_settings.h"
#include "screens/shop/ui_shop.h"
#include "screens/shop/ui_wallet_header.h"

namespace Mitosa::UI {

class UIChatController;
class UIChatModerationController;

}  // namespace Mitosa::UI
