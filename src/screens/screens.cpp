/*
 * Ties each screen's controller to its model in the engine's `UIScreenTypes` registry, and ties
 * one network packet to the processor that handles it. The two functions fill different registries
 * and don't call each other. Neither opens a screen: they only record types, which is why the
 * sources of the screens themselves are not touched here.
 */
#include "screens/screens.h"

#include "net/dispatch/base_packet_processor.h"
#include "screens/battle/ui_battle.h"
#include "screens/battle/ui_battle_markers.h"
#include "screens/battle/ui_emoticons.h"
#include "screens/battle/ui_game_controls.h"
#include "screens/battle/ui_god_voice.h"
#include "screens/battle/ui_leaderboard.h"
#include "screens/battle/ui_ping_fps.h"
#include "screens/battle/ui_spectator.h"
#include "screens/chat/ui_chat.h"
#include "screens/chat/ui_chat_moderation.h"
#include "screens/clan/ui_clan.h"
#include "screens/dialogs/ui_confirmation.h"
#include "screens/dialogs/ui_screen_block.h"
#include "screens/dialogs/ui_update_confirmation.h"
#include "screens/friends/friend_request_processor.h"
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
#include "ui/manager/ui_manager_node.h"

namespace Mitosa::UI {

// A new screen needs its header included above and its own line here, with the controller first
// and the model second. Most pairs share a stem, but two don't: `UIUpdateConfirmationController`
// goes with `UIUpdatePopupModel`, and `UIMergeAccountConfirmationController` with
// `UIMergeAccountPopupModel`, so a search for the controller's stem won't find those models. Keep
// the order of the lines when adding one, since it is the order in which the screens are made.
void RegisterScreens() {
    UIScreenTypes& screens = UIScreenTypes::Current();
    screens.Register<UIScreenBlockController, UIScreenBlockModel>();
    screens.Register<UIMainMenuController, UIMainMenuModel>();
    screens.Register<UIMainMenuButtonsController, UIMainMenuButtonsModel>();
    screens.Register<UIMainMenuLevelController, UIMainMenuLevelModel>();
    screens.Register<UIWalletHeaderController, UIWalletHeaderModel>();
    screens.Register<UIConfirmationController, UIConfirmationModel>();
    screens.Register<UIUpdateConfirmationController, UIUpdatePopupModel>();
    screens.Register<UIGodVoiceController, UIGodVoiceModel>();
    screens.Register<UIPingFpsController, UIPingFpsModel>();
    screens.Register<UIBattleController, UIBattleModel>();
    screens.Register<UIBattleMarkersController, UIBattleMarkersModel>();
    screens.Register<UIGameControlsController, UIGameControlsModel>();
    screens.Register<UIEmoticonsController, UIEmoticonsModel>();
    screens.Register<UILeaderboardController, UILeaderboardModel>();
    screens.Register<UISpectatorController, UISpectatorModel>();
    screens.Register<UIShopController, UIShopModel>();
    screens.Register<UISettingsController, UISettingsModel>();
    screens.Register<UIMergeAccountConfirmationController, UIMergeAccountPopupModel>();
    screens.Register<UIFriendsController, UIFriendsModel>();
    screens.Register<UIFriendSendController, UIFriendSendModel>();
    screens.Register<UIFriendReceiveController, UIFriendReceiveModel>();
    screens.Register<UIClanController, UIClanModel>();
    screens.Register<UIChatController, UIChatModel>();
    screens.Register<UIChatModerationController, UIChatModerationModel>();
}

// Goes to the processor table of `BasePacketProcessor`, not to `UIScreenTypes`, so it is a
// separate call that `RegisterScreens` does not make.
void RegisterScreenPacketProcessors() {
    Net::BasePacketProcessor::RegisterProcessor<Net::FriendRequestPacket, FriendRequestProcessor>();
}

}  // namespace Mitosa::UI
