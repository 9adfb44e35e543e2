#include "screens/screens.h"

#include "screens/dialogs/ui_confirmation.h"
#include "screens/dialogs/ui_screen_block.h"
#include "screens/dialogs/ui_update_confirmation.h"
#include "screens/menu/ui_main_menu.h"
#include "screens/menu/ui_main_menu_buttons.h"
#include "screens/menu/ui_main_menu_level.h"
#include "screens/shop/ui_wallet_header.h"
#include "ui/manager/ui_manager_node.h"

namespace Mitosa::UI {

void RegisterScreens() {
    UIScreenTypes& screens = UIScreenTypes::Current();
    screens.Register<UIScreenBlockController, UIScreenBlockModel>();
    screens.Register<UIMainMenuController, UIMainMenuModel>();
    screens.Register<UIMainMenuButtonsController, UIMainMenuButtonsModel>();
    screens.Register<UIMainMenuLevelController, UIMainMenuLevelModel>();
    screens.Register<UIWalletHeaderController, UIWalletHeaderModel>();
    screens.Register<UIConfirmationController, UIConfirmationModel>();
    screens.Register<UIUpdateConfirmationController, UIUpdatePopupModel>();
}

}  // namespace Mitosa::UI
