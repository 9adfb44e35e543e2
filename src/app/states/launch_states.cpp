#include "app/states/launch_states.h"

#include "app/game_init_node.h"
#include "app/main_menu_node.h"
#include "app/states/screen_controllers.h"
#include "app/update/app_update_node.h"
#include "net/connector/server_connector_node.h"
#include "net/server_list/server_list_node.h"
#include "services/analytics/analytics_node.h"

namespace Mitosa::App {

void GameInitState::BuildActivationSchema() {
    ActivateUI<UI::UIScreenBlockController>(true);
    ActivateUI<UI::UIGodVoiceController>(true);
    ActivateNode<GameInitNode>(true);
}

void GameInitState::BuildDeactivationSchema() {
    ActivateNode<GameInitNode>(false);
}

void DisconnectedState::BuildActivationSchema() {
    ActivateUI<UI::UIMainMenuController>(true);
    ActivateUI<UI::UIMainMenuButtonsController>(true);
    ActivateNode<MainMenuNode>(true);
    ActivateNode<Net::ServerListNode>(true);
    ActivateNode<Net::ServerConnectorNode>(true);
    ActivateNode<AppUpdateNode>(true);
    ActivateNode<Platform::AnalyticsNode>(true);
}

void DisconnectedState::BuildDeactivationSchema() {
    ActivateNode<MainMenuNode>(false);
}

void DisconnectedState::OnAfterActivate() {
    _game->GameState.SetValue(Model::GameStateEnum::Disconnected);
}

}  // namespace Mitosa::App
