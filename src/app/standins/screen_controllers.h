// The screens the game states switch, by their controller classes. The states only name them, so a declaration
// is all they need; a screen's own header takes the place of its line here when the screen is built.
#pragma once

namespace Mitosa::UI {

class UIScreenBlockController;
class UIGodVoiceController;
class UIMainMenuController;
class UIMainMenuButtonsController;
class UIMainMenuLevelController;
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
class UIConfirmationController;
class UIFriendSendController;
class UIChatModerationController;
class UIMergeAccountConfirmationController;

/// The coin header: it is configured by the menu and battle states before they open it.
class UIWalletHeaderController {
public:
    virtual ~UIWalletHeaderController() = default;
    /// Whether the header also shows the battle score.
    virtual void Configure(bool scoreEnabled) = 0;
};

}  // namespace Mitosa::UI
