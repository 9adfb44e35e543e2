/*
 * Fills the game's branch of the tree during construction and requests the first state only on
 * activation, when the nodes that states switch are already there.
 */
#include "app/game_node.h"

#include <memory>

#include "app/game_init_node.h"
#include "app/main_menu_node.h"
#include "app/update/app_update_node.h"
#include "battle/field/battle_group_node.h"
#include "model/states.h"
#include "net/connector/server_connector_node.h"
#include "net/server_list/server_list_node.h"
#include "services/analytics/analytics_node.h"

namespace Mitosa::App {

void GameNode::OnConstruct() {
    AddNode(std::make_unique<Battle::BattleGroupNode>());
    // False adds a node switched off; the battle group above takes the default and starts on.
    AddNode(std::make_unique<MainMenuNode>(), false);
    AddNode(std::make_unique<GameInitNode>(), false);
    AddNode(std::make_unique<Net::ServerListNode>(), false);
    AddNode(std::make_unique<Net::ServerConnectorNode>(), false);
    AddNode(std::make_unique<AppUpdateNode>(), false);
    AddNode(std::make_unique<Platform::AnalyticsNode>(), false);
}

void GameNode::OnAfterActivate() {
    _state->Reset<GameInitState>();
}

}  // namespace Mitosa::App
